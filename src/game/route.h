#pragma once
// A route of an accepted tap: the crossings (DetectiveSpot ids) a piece
// passes, or a ProxyPoint passage; empty for a direct move.
#include <vector>

namespace nt::game {

struct ProxyPoint;

struct RouteStep {
  int detectiveSpot = 0;               // a DetectiveSpot id, or 0 when this step is a ProxyPoint
  const ProxyPoint* proxy = nullptr;   // the ProxyPoint passed, shared with the board data
  bool isProxy() const { return proxy != nullptr; }
  bool operator==(const RouteStep& o) const { return detectiveSpot == o.detectiveSpot && proxy == o.proxy; }
};

using Route = std::vector<RouteStep>;

}  // namespace nt::game
