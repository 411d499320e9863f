#pragma once
// The board points a piece travels through for an accepted move: the route's
// crossings and ProxyPoints in order, the destination last.
#include <vector>

#include "framework/geometry.h"
#include "game/board/board_data.h"
#include "game/move.h"

namespace nt::game {

// Jack: a ProxyPoint gives its own position, a crossing its own. A detective:
// the crossings passed, leaving out the destination's own id (a one-step move
// or a placement lists just that), then the destination.
std::vector<Point> movePoints(const BoardData& board, const Move& move);

}  // namespace nt::game
