/*
 * Precomputes distance tables with breadth-first searches over the RouteFinder's moves, and
 * answers homeCost with a search of its own because that depends on blocked crossings and tokens
 * left. The constructor's order matters: crossing steps feed the steps to spots, and the single
 * legs and ordinary moves must be filled before whole carriage moves and Jack's distances are
 * built from them. Tables are flat arrays in which kFar means not reached.
 */
#include "game/players/board_tables.h"

#include <algorithm>
#include <array>
#include <deque>

namespace nt::game::players {

namespace {

std::size_t idx(int width, int a, int b) {
  // Ids start at 1, so rows are width + 1 long and column 0 goes unused. With width 3, the pair
  // (2, 1) lies at 2 * 4 + 1 = 9.
  return static_cast<std::size_t>(a) * static_cast<std::size_t>(width + 1) + static_cast<std::size_t>(b);
}

}  // namespace

BoardTables::BoardTables(const RouteFinder& routes)
    : routes_(routes), jackSpots_(routes.graph().jackCount()), crossings_(routes.graph().detectiveCount()) {
  const BoardGraph& g = routes.graph();
  crossingSteps_.assign(static_cast<std::size_t>(crossings_ + 1) * static_cast<std::size_t>(crossings_ + 1), kFar);
  for (int a = 1; a <= crossings_; ++a) {
    // One search per starting crossing. kFar also serves as the not-yet-visited mark, so each
    // crossing is queued once, at its smallest distance.
    std::deque<int> queue{a};
    crossingSteps_[idx(crossings_, a, a)] = 0;
    while (!queue.empty()) {
      const int c = queue.front();
      queue.pop_front();
      const int d = crossingSteps_[idx(crossings_, a, c)];
      for (int n : routes.reach(c))
        if (crossingSteps_[idx(crossings_, a, n)] == kFar) {
          crossingSteps_[idx(crossings_, a, n)] = static_cast<std::uint8_t>(d + 1);
          queue.push_back(n);
        }
    }
  }
  stepsToSpot_.assign(static_cast<std::size_t>(crossings_ + 1) * static_cast<std::size_t>(jackSpots_ + 1), kFar);
  for (int c = 1; c <= crossings_; ++c)
    for (int j = 1; j <= jackSpots_; ++j) {
      // The nearest of the spot's linked crossings counts; a spot without links keeps kFar.
      int best = kFar;
      for (int t : g.jack(j).links) best = std::min(best, crossingSteps(c, t));
      stepsToSpot_[idx(jackSpots_, c, j)] = static_cast<std::uint8_t>(best);
    }

  const std::size_t spots = static_cast<std::size_t>(jackSpots_ + 1);
  ordinary_.assign(spots, {});
  carriage_.assign(spots, {});
  carriageLeg_.assign(spots, {});
  for (int a = 1; a <= jackSpots_; ++a) {
    ordinary_[static_cast<std::size_t>(a)] = routes.jackDestinations(a, false, {});
    carriageLeg_[static_cast<std::size_t>(a)] = routes.jackDestinations(a, true, {});
  }
  for (int a = 1; a <= jackSpots_; ++a) {
    SpotSet both;
    // Joins the second legs from every middle spot m that a first leg reaches. The start is then
    // taken out, since two legs could lead back to it.
    carriageLeg_[static_cast<std::size_t>(a)].forEach([&](int m) { both |= carriageLeg_[static_cast<std::size_t>(m)]; });
    both.reset(a);
    carriage_[static_cast<std::size_t>(a)] = both;
  }
  jackMoves_.assign(spots * spots, kFar);
  for (int a = 1; a <= jackSpots_; ++a) {
    std::deque<int> queue{a};
    jackMoves_[idx(jackSpots_, a, a)] = 0;
    while (!queue.empty()) {
      const int b = queue.front();
      queue.pop_front();
      const int d = jackMoves_[idx(jackSpots_, a, b)];
      ordinary(b).forEach([&](int n) {
        if (jackMoves_[idx(jackSpots_, a, n)] == kFar) {
          jackMoves_[idx(jackSpots_, a, n)] = static_cast<std::uint8_t>(d + 1);
          queue.push_back(n);
        }
      });
    }
  }
}

const std::vector<int>& BoardTables::touching(int j) const { return routes_.graph().jack(j).links; }

int BoardTables::nearestDetective(const rules::GameState& s, int j) const {
  int best = kFar;
  for (const auto& d : s.detectives)
    if (d.spot) best = std::min(best, stepsToSpot(d.spot, j));
  return best;
}

// Searches forward by move count and returns the first count at which an ordinary move enters the
// hideout. That is at least 1, even when from is the hideout itself.
int BoardTables::homeCost(int from, int hideout, int carriages, int alleys, const SpotSet& blocked, int limit) const {
  if (from < 1 || hideout < 1) return kFar;
  carriages = std::clamp(carriages, 0, 3);
  alleys = std::clamp(alleys, 0, 2);
  // Layers by move count: the spots reached with each (carriages, alleys)
  // left. A spot once reached with as many tokens left needs no later visit.
  using Layer = std::array<std::array<SpotSet, 3>, 4>;
  // A carriage move writes two layers ahead, up to index limit + 1, so the vector must reach past
  // limit.
  std::vector<Layer> layers(static_cast<std::size_t>(std::max(limit, 0) + 3));
  Layer seen{};
  layers[0][static_cast<std::size_t>(carriages)][static_cast<std::size_t>(alleys)].set(from);
  // Destinations under this blockade are worked out once per spot and reused for every token count
  // and layer.
  std::vector<SpotSet> open(static_cast<std::size_t>(jackSpots_ + 1));
  std::vector<bool> openKnown(static_cast<std::size_t>(jackSpots_ + 1), false);
  auto ordinaryFrom = [&](int s) -> const SpotSet& {
    const auto i = static_cast<std::size_t>(s);
    if (!openKnown[i]) {
      open[i] = routes_.jackDestinations(s, false, blocked);
      openKnown[i] = true;
    }
    return open[i];
  };
  for (int k = 0; k < limit; ++k) {
    Layer& here = layers[static_cast<std::size_t>(k)];
    for (std::size_t c = 0; c < 4; ++c)
      for (std::size_t a = 0; a < 3; ++a) {
        SpotSet now = here[c][a].without(seen[c][a]);
        seen[c][a] |= now;
        bool home = false;
        now.forEach([&](int s) {
          const SpotSet& o = ordinaryFrom(s);
          // Only ordinary moves are tested, so landing on the hideout by alley or carriage does
          // not count as getting home.
          if (o.test(hideout)) home = true;
          layers[static_cast<std::size_t>(k + 1)][c][a] |= o;
          if (a > 0) {
            // Alley moves go to the graph's neighbours and ignore blocked; so does the carriage
            // table below.
            SpotSet alley;
            for (int n : routes_.graph().jack(s).neighbors) alley.set(n);
            layers[static_cast<std::size_t>(k + 1)][c][a - 1] |= alley;
          }
          // A carriage uses up two move counts. If one ordinary move from its end enters the
          // hideout, a carriage played at once gives a cost of 3.
          if (c > 0) layers[static_cast<std::size_t>(k + 2)][c - 1][a] |= carriage(s);
        });
        if (home) return k + 1;
      }
  }
  return kFar;
}

}  // namespace nt::game::players
