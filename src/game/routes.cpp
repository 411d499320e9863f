/*
 * Answers how Jack and the detectives can move between spots, by breadth-first search over the
 * board graph. The constructor works out what one detective step reaches and, on boards that fit,
 * spot sets that let jackDestinations, detectiveSteps and detectiveWithin answer without building
 * a route. The route functions search afresh at each call and return the crossings passed. The
 * graph is held by reference and read by the queries, so it must outlive the finder and stay as it
 * was when the tables were made.
 */
#include "game/routes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>

namespace nt::game {

namespace {

bool listed(std::span<const int> list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Walks the parent links of a breadth-first search back to its start.
std::vector<int> chainTo(int node, const std::vector<int>& parent) {
  // Parents are stored at id - 1, and a parent of 0 marks the first crossing of the chain. The
  // node must have been reached, since the -1 of an unreached one would index outside the vector.
  std::vector<int> chain;
  for (int n = node; n != 0; n = parent[n - 1]) chain.push_back(n);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

Route crossingsRoute(const std::vector<int>& chain) {
  Route route;
  route.reserve(chain.size());
  for (int id : chain) route.push_back({id, nullptr});
  return route;
}

}  // namespace

RouteFinder::RouteFinder(const BoardGraph& graph) : graph_(graph) {
  const int n = graph.detectiveCount();
  reach_.resize(static_cast<std::size_t>(n));
  for (int d = 1; d <= n; ++d) {
    auto& out = reach_[d - 1];
    auto add = [&](int id) {
      // Crossings around a JackSpot include d itself and may repeat its links. The order kept
      // here, links first, also decides which of several equally short detective routes is found.
      if (id != d && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    };
    const DetectiveSpot& spot = graph.detective(d);
    for (int l : spot.links) add(l);
    for (int j : spot.jacks)
      for (int l : graph.jack(j).links) add(l);
  }

  fitsSpotSets_ = graph.jackCount() <= kMaxSpotNumber && n <= kMaxSpotNumber;
  // On a larger board the set tables stay empty, and the queries built on them answer with an
  // empty set or 0.
  if (!fitsSpotSets_) return;
  arrivals_.resize(static_cast<std::size_t>(graph.jackCount()) + 1);
  // Turns the `connected` lists around: b lists the spots it can be entered from, while a search
  // from a needs the spots it may enter.
  for (int b = 1; b <= graph.jackCount(); ++b)
    for (int a : graph.jack(b).connected) arrivals_[static_cast<std::size_t>(a)].set(b);
  touches_.resize(static_cast<std::size_t>(n) + 1);
  within_.resize(static_cast<std::size_t>(n) + 1);
  for (int d = 1; d <= n; ++d) {
    for (int j : graph.detective(d).jacks) touches_[static_cast<std::size_t>(d)].set(j);
    // Level k: every crossing a walk of 1..k steps reaches (d itself from two on).
    auto& levels = within_[static_cast<std::size_t>(d)];
    for (int r : reach(d)) levels[0].set(r);
    for (int k = 1; k < kDetectiveStepsPerTurn; ++k) {
      levels[static_cast<std::size_t>(k)] = levels[static_cast<std::size_t>(k - 1)];
      // Reads the finished level below while writing this one, so each pass adds exactly one step.
      levels[static_cast<std::size_t>(k - 1)].forEach([&](int q) {
        for (int r : reach(q)) levels[static_cast<std::size_t>(k)].set(r);
      });
    }
  }
}

std::optional<Route> RouteFinder::jackRoute(int from, int to, bool carriage, std::span<const int> standOn) const {
  // Crossing ids start at 1, so the 0 of an unplaced piece never matches.
  return jackRouteWith(
      from, to, [&](int id) { return carriage || std::find(standOn.begin(), standOn.end(), id) == standOn.end(); });
}

std::optional<Route> RouteFinder::jackRoute(int from, int to, bool carriage, const SpotSet& blocked) const {
  return jackRouteWith(from, to, [&](int id) { return carriage || !blocked.test(id); });
}

template <class Usable>
std::optional<Route> RouteFinder::jackRouteWith(int from, int to, Usable usable) const {
  if (from < 1 || from > graph_.jackCount() || to < 1 || to > graph_.jackCount()) return std::nullopt;
  const JackSpot& a = graph_.jack(from);
  // The list read is that of the destination, which is also how arrivals_ is filled; the two must
  // agree for jackDestinations to match this search.
  if (!listed(graph_.jack(to).connected, from)) return std::nullopt;
  // A passage crosses no crossing, so the blockade is not asked.
  if (a.proxy && listed(a.proxy->jacks, to)) return Route{RouteStep{0, a.proxy}};

  auto touchesB = [&](int id) { return listed(graph_.detective(id).jacks, to); };

  // parent 0: a chain's first crossing; -1: not reached yet.
  std::vector<int> parent(static_cast<std::size_t>(graph_.detectiveCount()), -1);
  std::deque<int> queue;
  for (int p : a.links) {
    if (!usable(p) || parent[p - 1] != -1) continue;
    parent[p - 1] = 0;
    // Testing a crossing when it is first reached, not when it leaves the queue, still gives a
    // shortest chain, as crossings are reached in order of their distance.
    if (touchesB(p)) return crossingsRoute({p});
    queue.push_back(p);
  }
  while (!queue.empty()) {
    const int p = queue.front();
    queue.pop_front();
    for (int q : graph_.detective(p).links) {
      if (!usable(q) || parent[q - 1] != -1) continue;
      parent[q - 1] = p;
      if (touchesB(q)) return crossingsRoute(chainTo(q, parent));
      queue.push_back(q);
    }
  }
  return std::nullopt;
}

SpotSet RouteFinder::jackDestinations(int from, bool carriage, const SpotSet& blocked) const {
  SpotSet found;
  if (!fitsSpotSets_ || from < 1 || from > graph_.jackCount()) return found;
  const SpotSet& wanted = arrivals_[static_cast<std::size_t>(from)];
  const JackSpot& a = graph_.jack(from);
  // A passage counts whatever is blocked, but only toward spots that also list `from` as
  // connected.
  if (a.proxy)
    for (int b : a.proxy->jacks)
      if (wanted.test(b)) found.set(b);
  // Whether a chain reaches B is whether some crossing touching B can be
  // reached at all: the first such crossing on the way ends a candidate.
  // So one search over the open crossings answers every B at once, and it
  // stops as soon as every spot the move could reach has been touched.
  std::array<std::uint8_t, kMaxSpotNumber + 1> seen{};
  std::array<int, kMaxSpotNumber + 1> queue{};
  int head = 0, tail = 0;
  auto visit = [&](int id) {
    // A crossing is queued at most once, so the fixed array, with room for every id, cannot
    // overflow.
    if (seen[static_cast<std::size_t>(id)] || (!carriage && blocked.test(id))) return;
    seen[static_cast<std::size_t>(id)] = 1;
    found |= touches_[static_cast<std::size_t>(id)] & wanted;
    queue[static_cast<std::size_t>(tail++)] = id;
  };
  for (int p : a.links) visit(p);
  // Only wanted spots are ever added to `found`, so the two sets are equal exactly when nothing is
  // left to find.
  while (head < tail && found != wanted) {
    for (int q : graph_.detective(queue[static_cast<std::size_t>(head++)]).links) visit(q);
  }
  return found;
}

int RouteFinder::detectiveSteps(int from, int to, int movesSoFar) const {
  if (!fitsSpotSets_ || from < 1 || from > graph_.detectiveCount() || to < 1 || to > graph_.detectiveCount()) return 0;
  // The levels grow with k, so the first one holding `to` gives the fewest steps. With one step
  // made, k stops at 2; with three or more the loop does not run and the answer is 0.
  for (int k = 1; k <= kDetectiveStepsPerTurn - movesSoFar; ++k)
    if (within_[static_cast<std::size_t>(from)][static_cast<std::size_t>(k - 1)].test(to))
      return k;
  return 0;
}

const SpotSet& RouteFinder::detectiveWithin(int from, int steps) const {
  // Static because the result is a reference, which has to stay valid after the return.
  static const SpotSet none;
  if (!fitsSpotSets_ || from < 1 || from > graph_.detectiveCount() || steps < 1) return none;
  // More steps than a turn allows are read as a full turn.
  return within_[static_cast<std::size_t>(from)][static_cast<std::size_t>(std::min(steps, kDetectiveStepsPerTurn) - 1)];
}

std::optional<Route> RouteFinder::detectiveRoute(int from, int to, int movesSoFar) const {
  const int n = graph_.detectiveCount();
  if (from < 1 || from > n || to < 1 || to > n) return std::nullopt;
  // movesSoFar limits only the longer moves below, not this single step.
  if (listed(reach(from), to)) return Route{RouteStep{to, nullptr}};

  // A chain of k crossings makes a move of k + 1 steps.
  const int longestChain = kDetectiveStepsPerTurn - movesSoFar - 1;
  // With no step made a chain may hold two crossings, with one step made a single one, and with
  // two made none.
  if (longestChain < 1) return std::nullopt;
  std::vector<int> parent(static_cast<std::size_t>(n), -1);
  std::vector<int> depth(static_cast<std::size_t>(n), 0);
  std::deque<int> queue;
  for (int q : reach(from)) {
    parent[q - 1] = 0;
    depth[q - 1] = 1;
    queue.push_back(q);
  }
  while (!queue.empty()) {
    const int q = queue.front();
    queue.pop_front();
    // The queue runs in order of depth, so the first crossing with `to` in reach ends a shortest
    // chain. `to` itself is not in the route: a move of three steps lists two crossings.
    if (listed(reach(q), to)) return crossingsRoute(chainTo(q, parent));
    // A crossing at the full depth may still be the last before `to`, so it is tested above but
    // not extended.
    if (depth[q - 1] >= longestChain) continue;
    for (int r : reach(q)) {
      if (parent[r - 1] != -1) continue;
      parent[r - 1] = q;
      depth[r - 1] = depth[q - 1] + 1;
      queue.push_back(r);
    }
  }
  return std::nullopt;
}

}  // namespace nt::game
