#pragma once
// The common make of the arrest, hideout and end-game overlays: one
// controller event toggles the overlay, the upper option closes it (after
// its operation, where it has one), the lower option runs one controller
// operation to its end (with every event it sends) and then closes it.
#include <string>

#include "framework/runtime.h"
#include "game/controller.h"
#include "views/controller_listener.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::views {

// Listens to the controller's event that toggles a game-choice overlay;
// `react` is told the event's `enabled` (false for an event without one).
using ChoiceToggle = std::function<Connection(game::Controller&, std::weak_ptr<TwoChoiceOverlay>,
                                              std::function<void(TwoChoiceOverlay&, bool enabled)> react)>;

template <class E>
ChoiceToggle toggledBy() {
  return [](game::Controller& controller, std::weak_ptr<TwoChoiceOverlay> self,
            std::function<void(TwoChoiceOverlay&, bool)> react) {
    return listenTo(controller, std::move(self), [react = std::move(react)](TwoChoiceOverlay& overlay, const E& e) {
      if constexpr (requires { e.enabled; }) react(overlay, e.enabled);
      else react(overlay, false);
    });
  };
}

struct GameChoice {
  TwoChoiceTexts texts;
  ChoiceToggle toggleEvent;     // the controller's event that toggles the overlay
  std::string lowerChosenLine;  // debug line of the lower option, before its operation
  void (game::Controller::*lowerOperation)();
  // What the upper option does before the overlay closes, if anything.
  void (game::Controller::*upperOperation)() = nullptr;
  // When set, the toggle event's `enabled` decides, each time the overlay
  // opens, whether the lower option is offered; when it is not, the option
  // is dimmed and inert until the next opening.
  bool lowerOfferedByEvent = false;
};

TwoChoiceOverlayPtr createGameChoiceOverlay(Runtime& runtime, game::Controller& controller, GameChoice choice);

}  // namespace nt::views
