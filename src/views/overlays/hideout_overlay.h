#pragma once
// The hideout overlay: when Jack's move ends on his hideout, Keep Running
// (the night goes on) or Enter Hideout (the night, or on the last night
// the game, ends). Enter Hideout is offered only when the request says so.
#include "framework/runtime.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::game {
class Controller;
}

namespace nt::views {

// Hidden when made; every `enableHideout` of the controller toggles it.
TwoChoiceOverlayPtr createHideoutOverlay(Runtime& runtime, game::Controller& controller);

}  // namespace nt::views
