#pragma once
// The resume game overlay of the main menu: New Game or Resume Game. It
// knows no controller; it hands its choice (true for Resume Game) to
// `chosen` (if any), after it has begun to fade out.
#include <functional>

#include "framework/runtime.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::views {

// Hidden when made; the menu shows it with toggleOverlay().
TwoChoiceOverlayPtr createResumeGameOverlay(Runtime& runtime, std::function<void(bool resume)> chosen);

}  // namespace nt::views
