/*
 * Turns the controller's piece events into tweens on the markers. The constructor subscribes to
 * the events, and each handler finds the piece's marker and starts its tween through the shared
 * `tweens_`. Control flows back in two places: a finished journey reports to the controller, and a
 * return asks it whether the piece is still in play.
 */
#include "views/marker_motion.h"

namespace nt::views {

namespace {

// A journey's leg lasts this long for each board unit of its larger distance.
constexpr double kMsPerBoardUnit = 2;
constexpr double kEnterPlayFadeMs = 100;
constexpr double kTurnFadeMs = 50;
constexpr double kUndoFadeMs = 100;
constexpr double kLeavePlayDelayMs = 200;  // an undone crime or placement goes once its return has begun
constexpr double kJackOffTurnAlpha = 0.6;

}  // namespace

// The handlers capture a bare `this`, so this object must stay at one address while its
// connections deliver events.
MarkerMotion::MarkerMotion(Runtime& runtime, game::Controller& controller, MarkerSet markers)
    : controller_(controller), markers_(std::move(markers)), tweens_(runtime) {
  connections_ += controller.on<game::PieceTravels>([this](const auto& e) { onTravels(e); });
  connections_ += controller.on<game::PieceFades>([this](const auto& e) { onFades(e); });
  connections_ += controller.on<game::PieceReturns>([this](const auto& e) { onReturns(e); });
  connections_ += controller.on<game::PiecesParked>([this](const auto&) {
    markers_.jack->park();
    for (auto& d : markers_.detectives) d->park();
  });
  connections_ += controller.on<game::LandRunningMoves>([this](const auto&) { tweens_.landAll(); });
}

void MarkerMotion::onTravels(const game::PieceTravels& e) {
  // Without points there is no destination, so the marker stays put and no arrival is reported
  // from here.
  if (e.points.empty()) return;
  const MarkerPtr& marker = markers_.of(e.piece);
  // The piece is copied into the callback because the event is only a reference and may be gone by
  // the time the journey ends.
  auto arrived = [this, piece = e.piece] { controller_.pieceArrived(piece); };
  if (e.atOnce) {
    const Point at = e.points.back();
    tweens_.animate(marker, {.x = at.x, .y = at.y}, 0, 0, std::move(arrived));
  } else {
    tweens_.travel(marker, e.points, kMsPerBoardUnit, std::move(arrived));
  }
}

void MarkerMotion::onFades(const game::PieceFades& e) {
  using Why = game::PieceFades::Why;
  const MarkerPtr& marker = markers_.of(e.piece);
  switch (e.why) {
    case Why::EntersPlay: tweens_.animate(marker, {.alpha = 1.0}, kEnterPlayFadeMs, 0); break;
    case Why::TurnBegins: tweens_.animate(marker, {.alpha = 1.0}, kTurnFadeMs, 0); break;
    case Why::TurnEnds: tweens_.animate(marker, {.alpha = kJackOffTurnAlpha}, kTurnFadeMs, 0); break;
    case Why::LeavesPlay: tweens_.animate(marker, {.alpha = 0.0}, kUndoFadeMs, kLeavePlayDelayMs); break;
  }
}

void MarkerMotion::onReturns(const game::PieceReturns& e) {
  // Out, across, and back in if the piece is still on the board by then.
  const MarkerPtr& marker = markers_.of(e.piece);
  // No destination means back to the waiting column: detective 2 goes to x -100, y 80 + 48 * 2 =
  // 176.
  const Point to = e.to ? *e.to : marker->parkedAt();
  // The position changes only in the fade-out's completion callback, so the marker isn't seen
  // jumping across the board.
  tweens_.animate(marker, {.alpha = 0.0}, kUndoFadeMs, 0, [this, marker, to, piece = e.piece] {
    marker->x = to.x;
    marker->y = to.y;
    // Read when the fade-out ends, not when the event arrives, so a piece taken out of play
    // meanwhile stays hidden.
    const game::Pieces& pieces = controller_.pieces();
    const bool inplay = piece.detective ? pieces.detective(*piece.detective).inplay : pieces.jack.inplay;
    tweens_.animate(marker, {.alpha = inplay ? 1.0 : 0.0}, kUndoFadeMs, 0);
  });
}

}  // namespace nt::views
