/*
 * Turns an accepted move into board positions, with the destination always last. Jack's route may
 * mix crossings and ProxyPoints, while a detective's uses crossings only. An id outside the board
 * data yields a default Point instead of reading past the array.
 */
#include "game/move_points.h"

namespace nt::game {

namespace {

Point crossingAt(const BoardData& board, int id) {
  if (id < 1 || static_cast<std::size_t>(id) > board.detective.size()) return {};
  const auto& d = board.detective[static_cast<std::size_t>(id - 1)];
  return {double(d.x), double(d.y)};
}

Point jackSpotAt(const BoardData& board, int spot) {
  if (spot < 1 || static_cast<std::size_t>(spot) > board.jack.size()) return {};
  const auto& j = board.jack[static_cast<std::size_t>(spot - 1)];
  return {double(j.x), double(j.y)};
}

}  // namespace

std::vector<Point> movePoints(const BoardData& board, const Move& move) {
  std::vector<Point> points;
  points.reserve(move.route.size() + 1);
  if (move.side == Side::Jack) {
    for (const auto& step : move.route) {
      if (step.isProxy()) points.push_back({double(step.proxy->x), double(step.proxy->y)});
      else points.push_back(crossingAt(board, step.detectiveSpot));
    }
    points.push_back(jackSpotAt(board, move.destination));
  } else {
    // The destination is skipped here because it is added below: route {5} to 5 gives one point,
    // not two, and route {3} to 9 gives 3, then 9.
    for (const auto& step : move.route)
      if (!step.isProxy() && step.detectiveSpot != move.destination)
        points.push_back(crossingAt(board, step.detectiveSpot));
    points.push_back(crossingAt(board, move.destination));
  }
  return points;
}

}  // namespace nt::game
