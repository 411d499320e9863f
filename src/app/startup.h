#pragma once
// Start-up, in order: scene recycling, display defaults, the uncaught-error
// and application-exit hooks, then the main menu (or, taking a game back
// from another tab, the saved game where that tab left it).
#include "app/app_services.h"
#include "framework/runtime.h"

namespace nt::app {

enum class FirstScene {
  Menu,
  // The game in progress, resumed with its moves landing at once; the menu
  // when there is none.
  SavedGameAtOnce,
};

void startUp(Runtime& runtime, const AppServices& services, FirstScene first = FirstScene::Menu);

}  // namespace nt::app
