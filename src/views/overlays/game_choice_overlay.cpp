#include "views/overlays/game_choice_overlay.h"

namespace nt::views {
namespace {

constexpr double kOffered = 1;
constexpr double kDimmed = 0.5;

}  // namespace

TwoChoiceOverlayPtr createGameChoiceOverlay(Runtime& runtime, game::Controller& controller, GameChoice choice) {
  auto overlay = make<TwoChoiceOverlay>(runtime, std::move(choice.texts));
  const bool gated = choice.lowerOfferedByEvent;

  overlay->onUpper([upper = choice.upperOperation, &controller](TwoChoiceOverlay& self) {
    // Closed first: what the operation answers (a clue, a mark) shows over the board.
    self.toggleOverlay();
    if (upper) (controller.*upper)();
  });
  overlay->onLower([gated, line = std::move(choice.lowerChosenLine), operation = choice.lowerOperation,
                    &controller](TwoChoiceOverlay& self) {
    // The dimmed option's opacity is the one record of whether it is offered.
    if (gated && self.lowerText().alpha != kOffered) return;
    self.debug(line);
    (controller.*operation)();
    self.toggleOverlay();
  });
  // Every event of its kind toggles the overlay, whatever its fields say;
  // `enabled` is read only as the overlay opens.
  overlay->keep(choice.toggleEvent(controller, overlay, [gated](TwoChoiceOverlay& self, bool enabled) {
    if (gated && !self.isOpen()) self.lowerText().alpha = enabled ? kOffered : kDimmed;
    self.toggleOverlay();
  }));
  return overlay;
}

}  // namespace nt::views
