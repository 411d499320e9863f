/*
 * Turns an accepted route into the board points a piece passes, with the destination last even
 * when the route is empty.
 */
#include "views/map_route_points.h"

#include "game/board/board_data.h"

namespace nt::views {

std::vector<Point> jackMovePoints(const game::Route& route, Point destination, const CrossingPosition& crossingAt) {
  std::vector<Point> points;
  points.reserve(route.size() + 1);
  for (const auto& step : route) {
    if (step.isProxy())
      points.push_back({static_cast<double>(step.proxy->x), static_cast<double>(step.proxy->y)});
    else
      points.push_back(crossingAt(step.detectiveSpot));
  }
  points.push_back(destination);
  return points;
}

std::vector<Point> detectiveMovePoints(const game::Route& route, int destinationId, Point destination,
                                       const CrossingPosition& crossingAt) {
  std::vector<Point> points;
  points.reserve(route.size() + 1);
  // Proxy steps give a detective no point. With route 5, 9 and destination 9 the result is the
  // crossing of 5, then the destination; a route of just 9 gives the destination alone.
  for (const auto& step : route)
    if (!step.isProxy() && step.detectiveSpot != destinationId) points.push_back(crossingAt(step.detectiveSpot));
  points.push_back(destination);
  return points;
}

}  // namespace nt::views
