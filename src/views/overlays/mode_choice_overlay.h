#pragma once
// How a new game is played, asked before the hideout is chosen: "Hidden
// Jack" (one device passed round, each side shown only what it may know) or
// "Open board" (everything shown). The choice made last time is marked.
#include <functional>

#include "framework/runtime.h"
#include "game/game_mode.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::views {

TwoChoiceOverlayPtr createModeChoiceOverlay(Runtime& runtime, std::function<void(game::GameMode)> chosen);
// Marks the choice made last time.
void markLastMode(TwoChoiceOverlay& overlay, game::GameMode last);

}  // namespace nt::views
