#pragma once
// The resume game overlay of the main menu: New Game or Resume Game. It
// knows no controller; it tells its choice as the event `startGame`
// {resume} dispatched on the overlay itself, after it has begun to fade out.
#include "framework/runtime.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::views {

// Hidden when made; the menu shows it with toggleOverlay().
TwoChoiceOverlayPtr createResumeGameOverlay(Runtime& runtime);

}  // namespace nt::views
