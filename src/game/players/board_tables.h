#pragma once
// Distances on the board that the players weigh their moves by, worked out
// once per board: a detective's steps between crossings and to the nearest
// crossing touching a JackSpot (from where it can be searched), and Jack's
// moves between JackSpots with no one in the way. Routes with the
// detectives' blockade are asked of the RouteFinder as the game stands.
#include <cstdint>
#include <vector>

#include "game/routes.h"
#include "game/rules/game_state.h"
#include "game/spot_set.h"

namespace nt::game::players {

class BoardTables {
 public:
  static constexpr int kFar = 99;

  explicit BoardTables(const RouteFinder& routes);

  const RouteFinder& routes() const { return routes_; }
  int jackSpots() const { return jackSpots_; }
  int crossings() const { return crossings_; }

  // Detective steps from crossing a to crossing b.
  int crossingSteps(int a, int b) const { return at(crossingSteps_, crossings_, a, b); }
  // Detective steps from crossing c to one touching JackSpot j: 0 when c
  // itself touches it (a search needs no step).
  int stepsToSpot(int c, int j) const { return at(stepsToSpot_, jackSpots_, c, j); }
  // Ordinary moves of Jack from a to b with no crossing blocked.
  int jackMoves(int a, int b) const { return at(jackMoves_, jackSpots_, a, b); }
  // The JackSpots one ordinary move reaches with nothing blocked, and one
  // whole carriage move (both legs, not back to where it began).
  const SpotSet& ordinary(int a) const { return ordinary_[static_cast<std::size_t>(a)]; }
  const SpotSet& carriage(int a) const { return carriage_[static_cast<std::size_t>(a)]; }
  const SpotSet& carriageLeg(int a) const { return carriageLeg_[static_cast<std::size_t>(a)]; }
  // The crossings touching JackSpot j.
  const std::vector<int>& touching(int j) const;

  // The fewest detective steps from any of the detectives' crossings to j.
  int nearestDetective(const rules::GameState& s, int j) const;

  // The fewest move counts in which Jack, on `from`, can still enter
  // `hideout` (the last move an ordinary one) with `carriages` and `alleys`
  // left, the crossings in `blocked` closed to his ordinary moves; kFar
  // beyond `limit`.
  int homeCost(int from, int hideout, int carriages, int alleys, const SpotSet& blocked, int limit) const;

 private:
  static int at(const std::vector<std::uint8_t>& t, int width, int a, int b) {
    return t[static_cast<std::size_t>(a) * static_cast<std::size_t>(width + 1) + static_cast<std::size_t>(b)];
  }

  const RouteFinder& routes_;
  int jackSpots_;
  int crossings_;
  std::vector<std::uint8_t> crossingSteps_;
  std::vector<std::uint8_t> stepsToSpot_;
  std::vector<std::uint8_t> jackMoves_;
  std::vector<SpotSet> ordinary_, carriage_, carriageLeg_;
};

}  // namespace nt::game::players
