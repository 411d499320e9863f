#include "views/overlays/game_choice_overlay.h"

#include <memory>

namespace nt::views {
namespace {

constexpr double kOffered = 1;
constexpr double kDimmed = 0.5;

}  // namespace

TwoChoiceOverlayPtr createGameChoiceOverlay(Runtime& runtime, game::Controller& controller, GameChoice choice) {
  auto overlay = make<TwoChoiceOverlay>(runtime, std::move(choice.texts));
  const bool gated = choice.lowerOfferedByEvent;
  // Whether the lower option is offered at this opening, as the event that
  // opened the overlay said; its dimmed look only shows it.
  auto lowerOffered = std::make_shared<bool>(true);

  overlay->onUpper([upper = choice.upperOperation, &controller](TwoChoiceOverlay& self) {
    // Closed first: what the operation answers (a clue, a mark) shows over the board.
    self.toggleOverlay();
    if (upper) (controller.*upper)();
  });
  overlay->onLower([lowerOffered, line = std::move(choice.lowerChosenLine), operation = choice.lowerOperation,
                    &controller](TwoChoiceOverlay& self) {
    if (!*lowerOffered) return;
    self.debug(line);
    (controller.*operation)();
    self.toggleOverlay();
  });
  // Every event of its kind toggles the overlay, whatever its fields say;
  // `enabled` is read only as the overlay opens.
  overlay->keep(choice.toggleEvent(controller, overlay, [gated, lowerOffered](TwoChoiceOverlay& self, bool enabled) {
    if (gated && !self.isOpen()) {
      *lowerOffered = enabled;
      self.lowerText().alpha = enabled ? kOffered : kDimmed;
    }
    self.toggleOverlay();
  }));
  return overlay;
}

}  // namespace nt::views
