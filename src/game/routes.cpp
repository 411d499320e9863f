/*
 * Finds routes by breadth-first search over the crossings, so the first route found passes the
 * fewest. The constructor works out once which crossings a detective reaches in one step, and
 * detectiveRoute searches those lists. jackRoute follows the plain links instead and minds blocked
 * crossings. Both return nullopt when there is no route.
 */
#include "game/routes.h"

#include <algorithm>
#include <deque>

namespace nt::game {

namespace {

bool listed(std::span<const int> list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Walks the parent links of a breadth-first search back to its start.
std::vector<int> chainTo(int node, const std::vector<int>& parent) {
  std::vector<int> chain;
  // Parent 0 marks a first crossing and ends the walk. With parent[7] = 4 and parent[4] = 0,
  // indexed here by id, node 7 gives 7, 4, reversed to 4, 7.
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
      if (id != d && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    };
    const DetectiveSpot& spot = graph.detective(d);
    for (int l : spot.links) add(l);
    // Crossings around the same JackSpot are one step apart even without a direct link.
    for (int j : spot.jacks)
      for (int l : graph.jack(j).links) add(l);
  }
}

std::optional<Route> RouteFinder::jackRoute(int from, int to, bool carriage) const {
  if (from < 1 || from > graph_.jackCount() || to < 1 || to > graph_.jackCount()) return std::nullopt;
  const JackSpot& a = graph_.jack(from);
  if (!listed(graph_.jack(to).connected, from)) return std::nullopt;
  // Tested before the crossings, so a shared ProxyPoint wins and blocked crossings don't matter to
  // it.
  if (a.proxy && listed(a.proxy->jacks, to)) return Route{RouteStep{0, a.proxy}};

  auto usable = [&](int id) { return carriage || !graph_.detective(id).blocked; };
  auto touchesB = [&](int id) { return listed(graph_.detective(id).jacks, to); };

  // parent 0: a chain's first crossing; -1: not reached yet.
  std::vector<int> parent(static_cast<std::size_t>(graph_.detectiveCount()), -1);
  std::deque<int> queue;
  for (int p : a.links) {
    // Marking a crossing when it is queued, not when it is taken out, keeps it from being queued
    // twice.
    if (!usable(p) || parent[p - 1] != -1) continue;
    parent[p - 1] = 0;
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

std::optional<Route> RouteFinder::detectiveRoute(int from, int to, int movesSoFar) const {
  const int n = graph_.detectiveCount();
  if (from < 1 || from > n || to < 1 || to > n) return std::nullopt;
  // A one-step route lists the destination itself, and movesSoFar plays no part in it.
  if (listed(reach(from), to)) return Route{RouteStep{to, nullptr}};

  // A chain of k crossings makes a move of k + 1 steps.
  const int longestChain = kDetectiveStepsPerTurn - movesSoFar - 1;
  // With three steps a turn and one already made, longestChain is 1: one crossing passed, then the
  // destination. With two made it is 0, leaving only the one-step move above.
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
    // The chain stops at the crossing before the destination, unlike the one-step route.
    if (listed(reach(q), to)) return crossingsRoute(chainTo(q, parent));
    // A chain at the limit has still been tested against the destination above; it just isn't
    // extended.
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
