#pragma once
// The board points a piece travels through for an accepted tap: the route's
// crossings and ProxyPoints in order, the tapped spot last.
#include <functional>
#include <vector>

#include "framework/geometry.h"
#include "game/route.h"

namespace nt::views {

using CrossingPosition = std::function<Point(int detectiveSpotId)>;

// Jack: a ProxyPoint gives its own position, a crossing its area's.
std::vector<Point> jackMovePoints(const game::Route& route, Point destination, const CrossingPosition& crossingAt);

// A detective: the crossings passed, leaving out the destination's own id
// (a one-step move or a placement lists just that), then the destination.
std::vector<Point> detectiveMovePoints(const game::Route& route, int destinationId, Point destination,
                                       const CrossingPosition& crossingAt);

}  // namespace nt::views
