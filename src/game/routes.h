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
#include <optional>
#include <vector>

#include "game/board/board_graph.h"
#include "game/route.h"

namespace nt::game {

inline constexpr int kDetectiveStepsPerTurn = 3;

class RouteFinder {
 public:
  explicit RouteFinder(const BoardGraph& graph);

  std::optional<Route> jackRoute(int from, int to, bool carriage) const;
  std::optional<Route> detectiveRoute(int from, int to, int movesSoFar) const;

  // The crossings one detective step reaches from `crossing`, itself left out.
  const std::vector<int>& reach(int crossing) const { return reach_.at(crossing - 1); }

 private:
  const BoardGraph& graph_;
  std::vector<std::vector<int>> reach_;  // [id - 1]
};

}  // namespace nt::game
