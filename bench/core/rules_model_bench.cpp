// The rules as a value and the detectives' knowledge, on the real board:
// legalActions and apply per call over states taken from random games,
// random playouts of a whole night from a mid-game state on one core, and
// the knowledge's update after one action at the worst step of a thousand
// random Hidden Jack games (a report: the worst of many single updates is
// not Google Benchmark's repeat-one-thing shape; each step is timed three
// times, and the quickest counts).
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
#include "game/rules/random_player.h"
#include "game/rules/rules.h"
#include "support/bench_main.h"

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

void BM_NightPlayouts(benchmark::State& state) {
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

int knowledgeUpdates() {
  const auto& r = table().rules;
  std::vector<double> ms;
  std::vector<Action> buffer;
  double worst = 0;
  int worstGame = 0;
  for (unsigned g = 0; g < 1000; ++g) {
    std::mt19937_64 rng(g + 1);
    GameState s = r.newGame(rules::Mode::HiddenJack);
    knowledge::PublicView view;
    // Three knowledges fed the same views: each step's figure is the
    // quickest of their three updates, so a moment the core was taken
    // from the process (the machine is shared) does not pass for the step's cost.
    knowledge::Knowledge k(r.routes()), k2(r.routes()), k3(r.routes());
    for (int step = 0; step < 3000 && !s.over(); ++step) {
      const Action a = rules::randomAction(r, s, rng, buffer);
      const GameState next = r.apply(s, a);
      const auto before = view;
      knowledge::observe(view, s, a, next);
      s = next;
      if (view == before) continue;  // nothing seen: nothing to update
      double took = 0;
      for (knowledge::Knowledge* each : {&k, &k2, &k3}) {
        const auto t0 = std::chrono::steady_clock::now();
        each->update(view);
        benchmark::DoNotOptimize(each->possibleNow());
        const double ms1 = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        took = each == &k ? ms1 : std::min(took, ms1);
      }
      ms.push_back(took);
      if (took > worst) {
        worst = took;
        worstGame = static_cast<int>(g);
      }
      if (s.jackInPlay && !k.possibleNow().test(s.jackPosition)) {
        std::printf("knowledge: Jack's spot outside the set (game %u)\n", g);
        return 1;
      }
    }
  }
  const auto spread = nt::bench::spreadOf(ms);
  std::printf("knowledge update after one seen action, 1000 random Hidden Jack games (%zu updates): median %.4f ms, "
              "p99 %.4f ms, worst %.4f ms (game %d)\n",
              ms.size(), spread.median, spread.p99, spread.worst, worstGame);
  return 0;
}

const bool kKnowledge = nt::bench::addReport("knowledge: update per step", knowledgeUpdates);

}  // namespace
