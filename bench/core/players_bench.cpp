// The computer players on the real board: one night played out as the
// strong players' searches play it (playouts a second on one core, from
// the detectives' turn after the first crime of a game), and one decision
// of each level at a fixed number of playouts, over the states of a greedy
// game (a state of each phase as often as games reach it).
#include <filesystem>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/board/board_data.h"
#include "game/board/board_graph.h"
#include "game/knowledge/public_view.h"
#include "game/players/match.h"
#include "game/players/night_sim.h"
#include "game/players/search_slices.h"
#include "game/rules/rules.h"

namespace {

using namespace nt::game;

struct Table {
  Table()
      : board(loadBoardData(std::filesystem::path(NT_SOURCE_DIR) / "data" / "mapPoints.json").data),
        graph(board),
        rules(graph),
        tables(rules.routes()) {}
  std::shared_ptr<const BoardData> board;
  BoardGraph graph;
  rules::Rules rules;
  players::BoardTables tables;
};

const Table& table() {
  static const Table t;
  return t;
}

struct Moment {
  rules::GameState state;
  knowledge::PublicView view;
};

// Every state of a few greedy games, with the public view at it.
const std::vector<Moment>& moments() {
  static const std::vector<Moment> all = [] {
    std::vector<Moment> out;
    const auto& r = table().rules;
    for (std::uint64_t g = 1; g <= 4; ++g) {
      auto jack = players::makeJack(players::Level::Greedy, r);
      auto detectives = players::makeDetectives(players::Level::Greedy, r);
      const auto game = players::playMatch(r, *jack, *detectives, g, {50, 0});
      Moment m{r.newGame(rules::Mode::HiddenJack), {}};
      for (const auto& a : game.played) {
        out.push_back(m);
        const auto after = r.apply(m.state, a);
        knowledge::observe(m.view, m.state, a, after);
        m.state = after;
      }
    }
    return out;
  }();
  return all;
}

void BM_NightPlayout(benchmark::State& st) {
  const players::NightPlayout playout(table().tables);
  players::NightSim sim;
  sim.jack = 60;
  sim.hideout = 120;
  sim.moveCount = 5;
  sim.carriages = 3;
  sim.alleys = 2;
  sim.possible.set(60);
  std::mt19937_64 rng(1);
  double won = 0;
  for (auto _ : st) won += playout.fromDetectivesTurn(sim, 0, rng);
  benchmark::DoNotOptimize(won);
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_NightPlayout);

void BM_Decision(benchmark::State& st) {
  const auto level = static_cast<players::Level>(st.range(0));
  const bool jackSide = st.range(1) != 0;
  auto jack = players::makeJack(level, table().rules);
  auto detectives = players::makeDetectives(level, table().rules);
  std::vector<const Moment*> mine;
  for (const Moment& m : moments())
    if (players::jacksDecision(m.state.phase) == jackSide) mine.push_back(&m);
  std::size_t k = 0;
  for (auto _ : st) {
    const Moment& m = *mine[k++ % mine.size()];
    const players::Decision d{k, {1000, 0}};
    benchmark::DoNotOptimize(jackSide ? jack->decide(m.state, m.view, d)
                                      : detectives->decide(players::PublicTable::of(m.state, m.view), d));
  }
  st.SetLabel(std::string(players::levelName(level)) + (jackSide ? " Jack" : " detectives") + ", 1000 playouts");
}
BENCHMARK(BM_Decision)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// One call of a strong decision spread over frames (as the page thinks
// between its frames): 200 playouts of the app's 6000, the decision's own
// work before its search done again at each call. Mid-search: the slices
// before it have run.
void BM_DecisionSlice(benchmark::State& st) {
  const bool jackSide = st.range(0) != 0;
  constexpr int kSlice = 200, kBudget = 6000;
  auto jack = players::makeJack(players::Level::Strong, table().rules);
  auto detectives = players::makeDetectives(players::Level::Strong, table().rules);
  std::vector<const Moment*> mine;
  for (const Moment& m : moments())
    if (players::jacksDecision(m.state.phase) == jackSide) mine.push_back(&m);
  std::size_t k = 0;
  for (auto _ : st) {
    st.PauseTiming();
    const Moment& m = *mine[k++ % mine.size()];
    players::SearchSlices slices(kSlice);
    players::Decision d{k, {kBudget, 0}, &slices};
    auto decide = [&] {
      slices.beginCall();
      return jackSide ? jack->decide(m.state, m.view, d)
                      : detectives->decide(players::PublicTable::of(m.state, m.view), d);
    };
    for (int call = 0; call < kBudget / kSlice / 2; ++call) decide();
    st.ResumeTiming();
    benchmark::DoNotOptimize(decide());
  }
  st.SetLabel(std::string("strong") + (jackSide ? " Jack" : " detectives") + ", a slice of 200 playouts");
}
BENCHMARK(BM_DecisionSlice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
