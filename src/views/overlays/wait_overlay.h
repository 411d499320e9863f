#pragma once
// The wait overlay: at the start of a live night, WAIT (up to four times)
// or KILL. Each wait moves the night's first move down from 5 towards 1;
// KILL hands the move to the controller's start, whose own toggle request
// then hides the overlay.
#include "framework/runtime.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::game {
class Controller;
}

namespace nt::views {

// Hidden when made; every `toggleActionOverlay` of the controller toggles it.
TwoChoiceOverlayPtr createWaitOverlay(Runtime& runtime, game::Controller& controller);

}  // namespace nt::views
