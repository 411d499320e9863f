#pragma once
// The end-game overlay: when a player asks to leave the game, Keep Playing
// (nothing changes) or End Game (the game ends and is kept for the replay).
#include "framework/runtime.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::game {
class Controller;
}

namespace nt::views {

// Hidden when made; every `toggleEndGameOverlay` of the controller toggles it.
TwoChoiceOverlayPtr createEndGameOverlay(Runtime& runtime, game::Controller& controller);

}  // namespace nt::views
