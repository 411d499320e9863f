/*
 * Plays the controller's piece events on six containers that share one set of tweens. A journey
 * ends by calling pieceArrived() on the controller, while fades and returns report nothing back.
 */
#include "game/support/marker_stand_in.h"

namespace nt::game::testing {

MarkerStandIn::MarkerStandIn(Runtime& runtime, Controller& controller)
    : controller_(controller), jack_(std::make_shared<Container>(47, 96)), tweens_(runtime) {
  for (auto& d : detectives_) d = std::make_shared<Container>(47, 96);
  park();
  connections_ += controller.on<PieceTravels>([this](const PieceTravels& e) {
    // back() needs at least one point; an empty journey moves nothing and reports no arrival.
    if (e.points.empty()) return;
    auto arrived = [this, piece = e.piece] { controller_.pieceArrived(piece); };
    if (e.atOnce) tweens_.animate(of(e.piece), {.x = e.points.back().x, .y = e.points.back().y}, 0, 0, arrived);
    else tweens_.travel(of(e.piece), e.points, 2, arrived);
  });
  connections_ += controller.on<PieceFades>([this](const PieceFades& e) {
    using Why = PieceFades::Why;
    const double alpha = e.why == Why::TurnEnds ? 0.6 : e.why == Why::LeavesPlay ? 0.0 : 1.0;
    const double ms = e.why == Why::TurnBegins || e.why == Why::TurnEnds ? 50 : 100;
    tweens_.animate(of(e.piece), {.alpha = alpha}, ms, e.why == Why::LeavesPlay ? 200 : 0);
  });
  connections_ += controller.on<PieceReturns>([this](const PieceReturns& e) {
    const auto& marker = of(e.piece);
    // The marker changes place between fading out and fading in, and whether it reappears is read
    // then, not when the event came. Event and marker are captured by copy, since the callback can
    // outlive this handler's references.
    tweens_.animate(marker, {.alpha = 0.0}, 100, 0, [this, e, marker] {
      // Without a destination the place is the one park() uses: detective 2 goes to y = 80 + 96 =
      // 176.
      const Point to = e.to ? *e.to : Point{-100, e.piece.detective ? 80 + 48.0 * *e.piece.detective : 70.0};
      marker->x = to.x;
      marker->y = to.y;
      const Pieces& p = controller_.pieces();
      const bool inplay = e.piece.detective ? p.detective(*e.piece.detective).inplay : p.jack.inplay;
      tweens_.animate(marker, {.alpha = inplay ? 1.0 : 0.0}, 100, 0);
    });
  });
  connections_ += controller.on<PiecesParked>([this](const PiecesParked&) { park(); });
  connections_ += controller.on<LandRunningMoves>([this](const LandRunningMoves&) { tweens_.landAll(); });
}

const std::shared_ptr<Container>& MarkerStandIn::of(const PieceId& piece) const {
  // Detectives are numbered from 1, and at() throws for a number outside 1 to 5.
  return piece.detective ? detectives_.at(static_cast<std::size_t>(*piece.detective - 1)) : jack_;
}

void MarkerStandIn::park() {
  jack_->alpha = 0;
  jack_->x = -100;
  jack_->y = 70;
  for (int i = 1; i <= 5; ++i) {
    auto& d = *detectives_[static_cast<std::size_t>(i - 1)];
    d.alpha = 0;
    d.x = -100;
    d.y = 80 + 48.0 * i;
  }
}

}  // namespace nt::game::testing
