// The rules as a value and the detectives' knowledge, on the real board:
// legalActions and apply per call over states taken from random games,
// random playouts of a whole night from a mid-game state on one core, and
// the knowledge's update after one action at the worst step of a thousand
// random Hidden Jack games (a report, support/knowledge_walk.h).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/board/board_data.h"
#include "game/board/board_graph.h"
#include "game/knowledge/knowledge.h"
#include "game/rules/playout_policy.h"
#include "game/rules/random_player.h"
#include "game/rules/rules.h"
#include "support/bench_main.h"
#include "support/knowledge_walk.h"

namespace {

using namespace nt::game;
using rules::Action;
using rules::GameState;

struct Table {
  Table()
      : board(loadBoardData(std::filesystem::path(NT_SOURCE_DIR) / "data" / "mapPoints.json").data),
        graph(board),
        rules(graph) {}
  std::shared_ptr<const BoardData> board;
  BoardGraph graph;
  rules::Rules rules;
};

const Table& table() {
  static const Table t;
  return t;
}

// The states of some random games, every one of them (so every phase comes
// as often as games reach it).
const std::vector<GameState>& sampleStates() {
  static const std::vector<GameState> states = [] {
    std::vector<GameState> out;
    std::vector<Action> buffer;
    for (unsigned g = 0; g < 50; ++g) {
      std::mt19937_64 rng(g + 1);
      GameState s = table().rules.newGame(g % 2 ? rules::Mode::HiddenJack : rules::Mode::OpenBoard);
      while (!s.over() && out.size() < (g + 1) * 400) {
        out.push_back(s);
        s = table().rules.apply(s, rules::randomAction(table().rules, s, rng, buffer));
      }
    }
    return out;
  }();
  return states;
}

// Night 2 begun: a hideout, night 1 played to the hideout by a random game.
GameState midGame() {
  const auto& r = table().rules;
  std::vector<Action> buffer;
  for (unsigned seed = 1;; ++seed) {
    std::mt19937_64 rng(seed);
    GameState s = r.newGame(rules::Mode::HiddenJack);
    while (!s.over() && s.night < 2) s = r.apply(s, rules::randomAction(r, s, rng, buffer));
    if (!s.over()) return s;
  }
}

void BM_LegalActions(benchmark::State& state) {
  const auto& states = sampleStates();
  std::vector<Action> out;
  std::size_t i = 0;
  for (auto _ : state) {
    table().rules.legalActions(states[i], out);
    benchmark::DoNotOptimize(out.data());
    i = (i + 1) % states.size();
  }
}

void BM_Apply(benchmark::State& state) {
  const auto& states = sampleStates();
  // One legal action of each sampled state, chosen beforehand.
  std::vector<Action> chosen;
  std::vector<Action> buffer;
  std::mt19937_64 rng(7);
  for (const auto& s : states) chosen.push_back(rules::randomAction(table().rules, s, rng, buffer));
  std::size_t i = 0;
  for (auto _ : state) {
    GameState next = table().rules.apply(states[i], chosen[i]);
    benchmark::DoNotOptimize(next);
    i = (i + 1) % states.size();
  }
}

// Whole nights from the start of night 2, by the playout player (the figure
// a look-ahead gets) and, beside it, by the random player, which lists every
// action at each step.
void BM_NightPlayouts(benchmark::State& state) {
  const GameState start = midGame();
  const auto& r = table().rules;
  std::mt19937_64 rng(3);
  std::int64_t actions = 0;
  for (auto _ : state) {
    GameState s = start;
    actions += rules::playOutNight(r, s, rng);
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["actions_per_night"] = static_cast<double>(actions) / static_cast<double>(state.iterations());
}

void BM_NightPlayoutsByTheRandomPlayer(benchmark::State& state) {
  const GameState start = midGame();
  const auto& r = table().rules;
  std::vector<Action> buffer;
  std::mt19937_64 rng(3);
  std::int64_t actions = 0;
  for (auto _ : state) {
    GameState s = start;
    while (!s.over() && s.night == start.night) {
      s = r.apply(s, rules::randomAction(r, s, rng, buffer));
      ++actions;
    }
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["actions_per_night"] = static_cast<double>(actions) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_LegalActions);
BENCHMARK(BM_Apply);
BENCHMARK(BM_NightPlayouts);
BENCHMARK(BM_NightPlayoutsByTheRandomPlayer);

int knowledgeUpdates() { return nt::bench::knowledgeWalk(table().rules, "desktop"); }

const bool kKnowledge = nt::bench::addReport("knowledge: update per step", knowledgeUpdates);

}  // namespace
