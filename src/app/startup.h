#pragma once
// Start-up, in order: scene recycling, display defaults, the uncaught-error
// and application-exit hooks, then the main menu.
#include "app/app_services.h"
#include "framework/runtime.h"

namespace nt::app {

void startUp(Runtime& runtime, const AppServices& services);

}  // namespace nt::app
