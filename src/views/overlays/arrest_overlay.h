#pragma once
// The arrest overlay: when a detective's search finds Jack's own location,
// CLUE (the search stands, nothing more) or ARREST (the game ends).
#include "framework/runtime.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::game {
class Controller;
}

namespace nt::views {

// Hidden when made; every `toggleArrestOverlay` of the controller toggles it.
TwoChoiceOverlayPtr createArrestOverlay(Runtime& runtime, game::Controller& controller);

}  // namespace nt::views
