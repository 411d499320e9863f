// The route searches against a literal enumeration of the rules: every chain
// of crossings is enumerated depth first, without a length limit for Jack and
// within the 3 - m steps for a detective, and a shortest one is kept. That
// enumeration lives here only, as the reference. Before timing, both run on
// every connected pair of the board, with no blockade and with random ones,
// with and without a carriage, and every detective pair at 0, 1 and 2 moves
// made; the answers must agree (same existence, same length, and the
// breadth-first route must be a valid chain of the rules).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/board/board_data.h"
#include "game/board/board_graph.h"
#include "game/routes.h"
#include "support/bench_main.h"

namespace {

using namespace nt::game;

bool listed(std::span<const int> list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// ----- the rules, enumerated -----

struct Exhaustive {
  const BoardGraph& g;
  const RouteFinder& finder;  // for the reach table of a crossing
  const std::vector<int>& standOn;  // the detectives' crossings: Jack's blockade

  // Length of a shortest candidate; 0 for the ProxyPoint route; none if there is none.
  std::optional<std::size_t> jack(int a, int b, bool carriage) const {
    if (!listed(g.jack(b).connected, a)) return std::nullopt;
    const JackSpot& from = g.jack(a);
    if (from.proxy && listed(from.proxy->jacks, b)) return 0;
    auto usable = [&](int id) { return carriage || !listed(standOn, id); };
    std::optional<std::size_t> best;
    std::vector<int> chain;
    std::function<void(std::span<const int>)> extend = [&](std::span<const int> list) {
      for (int q : list) {
        if (listed(chain, q) || !usable(q)) continue;
        chain.push_back(q);
        if (listed(g.detective(q).jacks, b)) {
          if (!best || chain.size() < *best) best = chain.size();
        } else {
          extend(g.detective(q).links);
        }
        chain.pop_back();
      }
    };
    for (int p : from.links) {
      if (!usable(p)) continue;
      chain = {p};
      if (listed(g.detective(p).jacks, b)) {
        if (!best || 1 < *best) best = 1;
      } else {
        extend(g.detective(p).links);
      }
    }
    return best;
  }

  // Steps of a shortest move, none if there is none.
  std::optional<std::size_t> detective(int s, int t, int m) const {
    // A direct move counts as one step whatever m is; the limit below applies only to chains with
    // crossings in between.
    if (listed(finder.reach(s), t)) return 1;
    std::optional<std::size_t> best;
    std::vector<int> chain;
    std::function<void(const std::vector<int>&)> extend = [&](const std::vector<int>& reach) {
      for (int q : reach) {
        if (listed(chain, q)) continue;
        chain.push_back(q);
        // The chain holds only the crossings in between, so the step onto t adds one. With m = 0
        // two crossings pass (2 + 1 <= 3) and a third does not; with m = 1 one passes; with m = 2
        // none does, which leaves only the direct move. The recursion sits inside this test, so it
        // also bounds the depth.
        if (static_cast<int>(chain.size()) + 1 <= 3 - m) {
          if (listed(finder.reach(q), t)) {
            if (!best || chain.size() + 1 < *best) best = chain.size() + 1;
          } else {
            extend(finder.reach(q));
          }
        }
        chain.pop_back();
      }
    };
    extend(finder.reach(s));
    return best;
  }
};

// Whether a route given by the search is a chain the rules allow.
bool validJackRoute(const BoardGraph& g, const std::vector<int>& standOn, int a, int b, bool carriage, const Route& r) {
  if (r.size() == 1 && r[0].isProxy()) return g.jack(a).proxy == r[0].proxy && listed(r[0].proxy->jacks, b);
  if (r.empty() || !listed(g.jack(a).links, r[0].detectiveSpot)) return false;
  std::vector<int> seen;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const int id = r[i].detectiveSpot;
    if (r[i].isProxy() || listed(seen, id) || (!carriage && listed(standOn, id))) return false;
    if (i > 0 && !listed(g.detective(r[i - 1].detectiveSpot).links, id)) return false;
    const bool touches = listed(g.detective(id).jacks, b);
    if (touches != (i + 1 == r.size())) return false;
    seen.push_back(id);
  }
  return true;
}

bool validDetectiveRoute(const RouteFinder& f, int s, int t, int m, const Route& r) {
  // Two shapes are told apart here. A direct move is a single step that names t itself; a longer
  // one lists only the crossings in between and leaves t out.
  if (r.size() == 1 && r[0].detectiveSpot == t) return listed(f.reach(s), t);
  // Counts the unlisted last step too: at m = 1 a route of one crossing makes 2 steps and passes,
  // while one of two makes 3 and is refused.
  if (static_cast<int>(r.size()) + 1 > 3 - m || r.empty()) return false;
  int from = s;
  for (const RouteStep& step : r) {
    if (!listed(f.reach(from), step.detectiveSpot)) return false;
    from = step.detectiveSpot;
  }
  return listed(f.reach(from), t);
}

// Gives a proxy route length 0, to match what Exhaustive::jack returns for it.
std::size_t jackSteps(const Route& r) { return r.size() == 1 && r[0].isProxy() ? 0 : r.size(); }

// ----- the board and its pairs -----

struct Bench {
  std::shared_ptr<const BoardData> data;
  // Held by pointer, so the graph handed to the finder keeps its address when the Bench built in
  // get() is moved out. Declared before the finder, it is also destroyed after it.
  std::unique_ptr<BoardGraph> graph;
  std::unique_ptr<RouteFinder> finder;
  std::vector<std::pair<int, int>> jackPairs;  // (A, B) with A in B's connected
  std::vector<std::vector<int>> blockades;     // the first is none

  // One board serves the reports and the benchmarks, so blocked flags set by one are seen by the
  // next. Code that sets a blockade lifts it again with an empty set.
  static Bench& get() {
    static Bench b = [] {
      Bench b;
      auto loaded = loadBoardData(std::filesystem::path(NT_SOURCE_DIR) / "data" / "mapPoints.json");
      if (!loaded.data) {
        std::fprintf(stderr, "board data: %s\n", loaded.error.c_str());
        std::exit(2);
      }
      b.data = loaded.data;
      b.graph = std::make_unique<BoardGraph>(b.data);
      b.finder = std::make_unique<RouteFinder>(*b.graph);
      for (int bSpot = 1; bSpot <= b.graph->jackCount(); ++bSpot)
        for (int a : b.graph->jack(bSpot).connected) b.jackPairs.emplace_back(a, bSpot);
      // The fixed seed repeats the same blockades from run to run with the same standard library,
      // so timings can be compared.
      std::mt19937 rng(20261223);
      b.blockades.push_back({});
      std::uniform_int_distribution<int> crossing(1, b.graph->detectiveCount());
      for (int k = 0; k < 40; ++k) {
        std::vector<int> set;
        // Entry k + 1 of blockades gets 1 + k % 5 draws: k = 0 gives one, k = 4 five, k = 5 one
        // again. Draws may repeat, so fewer distinct crossings can end up blocked.
        const int n = 1 + k % 5;  // one to five detectives
        for (int i = 0; i < n; ++i) set.push_back(crossing(rng));
        b.blockades.push_back(set);
      }
      return b;
    }();
    return b;
  }

  std::vector<int> standOn;  // the blockade the searches are asked with
  void block(const std::vector<int>& set) { standOn = set; }
};

int verify() {
  Bench& b = Bench::get();
  const Exhaustive ex{*b.graph, *b.finder, b.standOn};
  long compared = 0, wrong = 0;
  for (const auto& set : b.blockades) {
    b.block(set);
    for (bool carriage : {false, true})
      for (auto [a, bs] : b.jackPairs) {
        const auto want = ex.jack(a, bs, carriage);
        const auto got = b.finder->jackRoute(a, bs, carriage, b.standOn);
        ++compared;
        const bool agree = want.has_value() == got.has_value() &&
                           (!got || (jackSteps(*got) == *want && validJackRoute(*b.graph, b.standOn, a, bs, carriage, *got)));
        if (!agree && ++wrong <= 10)
          std::printf("MISMATCH jack %d -> %d carriage %d blockade %zu\n", a, bs, carriage, set.size());
      }
  }
  b.block({});
  const int n = b.graph->detectiveCount();
  for (int m = 0; m <= 2; ++m)
    for (int s = 1; s <= n; ++s)
      for (int t = 1; t <= n; ++t) {
        const auto want = ex.detective(s, t, m);
        const auto got = b.finder->detectiveRoute(s, t, m);
        ++compared;
        const std::size_t steps = got ? (got->size() == 1 && (*got)[0].detectiveSpot == t ? 1 : got->size() + 1) : 0;
        const bool agree = want.has_value() == got.has_value() &&
                           (!got || (steps == *want && validDetectiveRoute(*b.finder, s, t, m, *got)));
        if (!agree && ++wrong <= 20) std::printf("MISMATCH detective %d -> %d at %d moves\n", s, t, m);
      }
  std::printf("route searches compared with the enumeration: %ld, differing: %ld\n", compared, wrong);
  return wrong == 0 ? 0 : 1;
}

// Median and worst time of one search over every pair, breadth first and
// enumerated. Each search is repeated a few times and averaged, so the
// clock's own cost stays small against a search of a few hundred ns.
template <class Search>
double nsPerSearch(Search&& search) {
  using Clock = std::chrono::steady_clock;
  constexpr int kRepeats = 4;
  const auto t0 = Clock::now();
  // DoNotOptimize keeps the compiler from dropping a search whose result is not used.
  for (int i = 0; i < kRepeats; ++i) benchmark::DoNotOptimize(search());
  return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kRepeats;
}

// The ratios divide median by median and worst by worst, so the two worst times may belong to
// different pairs.
void printComparison(const char* what, const std::vector<double>& fast, const std::vector<double>& slow) {
  const auto f = nt::bench::spreadOf(fast);
  const auto s = nt::bench::spreadOf(slow);
  std::printf("%s, %zu searches: breadth first median %.0f ns, worst %.0f ns; enumeration median %.0f ns, "
              "worst %.0f ns; enumeration / breadth first: median %.1fx, worst %.1fx\n",
              what, fast.size(), f.median, f.worst, s.median, s.worst, s.median / f.median, s.worst / f.worst);
}

int timeSearches() {
  Bench& b = Bench::get();
  const Exhaustive ex{*b.graph, *b.finder, b.standOn};
  std::vector<double> fast, slow;
  for (std::size_t k = 0; k < b.blockades.size(); ++k) {
    b.block(b.blockades[k]);
    for (auto [a, bs] : b.jackPairs) {
      fast.push_back(nsPerSearch([&] { return b.finder->jackRoute(a, bs, false, b.standOn); }));
      slow.push_back(nsPerSearch([&] { return ex.jack(a, bs, false); }));
    }
    if (k == 0) {
      printComparison("Jack route, no blockade", fast, slow);
      fast.clear();
      slow.clear();
    }
  }
  printComparison("Jack route, random blockades of 1 to 5 detectives", fast, slow);
  b.block({});
  fast.clear();
  slow.clear();
  const int n = b.graph->detectiveCount();
  for (int s = 1; s <= n; ++s)
    for (int t = 1; t <= n; ++t) {
      fast.push_back(nsPerSearch([&] { return b.finder->detectiveRoute(s, t, 0); }));
      slow.push_back(nsPerSearch([&] { return ex.detective(s, t, 0); }));
    }
  printComparison("Detective route (every crossing pair, 3 steps; detectives do not block)", fast, slow);
  return 0;
}

void BM_JackRoutes_BreadthFirst(benchmark::State& state) {
  Bench& b = Bench::get();
  b.block(b.blockades[static_cast<std::size_t>(state.range(0))]);
  for (auto _ : state)
    for (auto [a, bs] : b.jackPairs) benchmark::DoNotOptimize(b.finder->jackRoute(a, bs, false, b.standOn));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(b.jackPairs.size()));
  b.block({});
}

void BM_JackRoutes_Enumeration(benchmark::State& state) {
  Bench& b = Bench::get();
  const Exhaustive ex{*b.graph, *b.finder, b.standOn};
  b.block(b.blockades[static_cast<std::size_t>(state.range(0))]);
  for (auto _ : state)
    for (auto [a, bs] : b.jackPairs) benchmark::DoNotOptimize(ex.jack(a, bs, false));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(b.jackPairs.size()));
  b.block({});
}

void BM_DetectiveRoutes_BreadthFirst(benchmark::State& state) {
  Bench& b = Bench::get();
  const int n = b.graph->detectiveCount();
  for (auto _ : state)
    for (int s = 1; s <= n; ++s)
      for (int t = 1; t <= n; ++t) benchmark::DoNotOptimize(b.finder->detectiveRoute(s, t, 0));
  // Every ordered pair counts as an item, s equal to t included, so one iteration adds n * n.
  state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_DetectiveRoutes_Enumeration(benchmark::State& state) {
  Bench& b = Bench::get();
  const Exhaustive ex{*b.graph, *b.finder, b.standOn};
  const int n = b.graph->detectiveCount();
  for (auto _ : state)
    for (int s = 1; s <= n; ++s)
      for (int t = 1; t <= n; ++t) benchmark::DoNotOptimize(ex.detective(s, t, 0));
  state.SetItemsProcessed(state.iterations() * n * n);
}

// Index 0 is the open board; index 5 was made at k = 4 and so has 1 + 4 % 5 = 5 draws.
BENCHMARK(BM_JackRoutes_BreadthFirst)->Arg(0)->Arg(5);
BENCHMARK(BM_JackRoutes_Enumeration)->Arg(0)->Arg(5);
BENCHMARK(BM_DetectiveRoutes_BreadthFirst);
BENCHMARK(BM_DetectiveRoutes_Enumeration);

// The constants exist for their initializers, which register the reports during static
// initialization, verify ahead of timeSearches.
const bool kVerified = nt::bench::addReport("route search: answers against the enumeration", verify);
const bool kTimed = nt::bench::addReport("route search: time per search", timeSearches);

}  // namespace
