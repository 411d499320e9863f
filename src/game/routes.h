#pragma once
// The route searches of the rules, breadth first:
// - Jack from JackSpot A to B: A must be in B's `connected`; A's ProxyPoint
//   joins them directly when it lists B; otherwise a shortest chain of usable
//   crossings (not blocked, or any while a carriage is in use) that starts at
//   one of A's links, follows `links`, and ends at the first crossing that
//   touches B.
// - A detective from crossing S to T with m steps made this turn: one step
//   reaches S's `links` and the crossings around the JackSpots S touches; a
//   move has at most 3 - m steps, and the route lists the crossings passed
//   (or T alone for a single step).
// The answers are those of enumerating every chain and keeping a shortest
// one; breadth first finds such a chain without enumerating them.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "game/board/board_graph.h"
#include "game/route.h"
#include "game/spot_set.h"

namespace nt::game {

inline constexpr int kDetectiveStepsPerTurn = 3;


class RouteFinder {
 public:
  explicit RouteFinder(const BoardGraph& graph);

  // The blockade is the crossings the detectives stand on (0 for a piece
  // not placed, which blocks nothing), on a board of any size.
  std::optional<Route> jackRoute(int from, int to, bool carriage, std::span<const int> standOn) const;
  std::optional<Route> detectiveRoute(int from, int to, int movesSoFar) const;

  // The same with the blockade as a set: the form a game held as a value
  // asks. Boards up to kMaxSpotNumber spots of each kind (fitsSpotSets()).
  std::optional<Route> jackRoute(int from, int to, bool carriage, const SpotSet& blocked) const;
  // Every JackSpot one move of Jack reaches from `from` by the crossings or
  // a ProxyPoint (not an alley), with `blocked` closed unless by carriage:
  // exactly the spots jackRoute(from, b, carriage, blocked) finds a route to.
  SpotSet jackDestinations(int from, bool carriage, const SpotSet& blocked) const;
  // The fewest steps of a detective's move from crossing `from` to `to`
  // within the 3 - movesSoFar the turn leaves, as detectiveRoute counts them
  // (a chain of k crossings is k + 1 steps); 0 when it is out of reach.
  int detectiveSteps(int from, int to, int movesSoFar) const;
  // The crossings a detective's move of at most `steps` (1..3) reaches.
  const SpotSet& detectiveWithin(int from, int steps) const;
  bool fitsSpotSets() const { return fitsSpotSets_; }

  const BoardGraph& graph() const { return graph_; }

  // The crossings one detective step reaches from `crossing`, itself left out.
  const std::vector<int>& reach(int crossing) const { return reach_.at(crossing - 1); }

 private:
  template <class Usable>
  std::optional<Route> jackRouteWith(int from, int to, Usable usable) const;  // usable(crossing)

  const BoardGraph& graph_;
  std::vector<std::vector<int>> reach_;  // [id - 1]
  bool fitsSpotSets_ = false;
  // For the spot-set forms, when the board fits them:
  std::vector<SpotSet> arrivals_;   // [a]: the JackSpots b whose `connected` lists a
  std::vector<SpotSet> touches_;    // [crossing]: the JackSpots it touches
  std::vector<std::array<SpotSet, kDetectiveStepsPerTurn>> within_;  // [crossing][steps - 1]
};

}  // namespace nt::game
