/*
 * Calls the page's Module.ntWake hook, when there is one, from an SDL event watch that is added
 * once however often it is requested.
 */
#include "backend/web/event_wake.h"

#include <SDL.h>
#include <emscripten.h>

EM_JS(void, nt_wake_page, (), {
  if (Module.ntWake) Module.ntWake();
});

namespace nt::backend::web {

namespace {
int SDLCALL wake(void*, SDL_Event*) {
  nt_wake_page();
  // SDL ignores what a watch returns.
  return 0;
}
}  // namespace

void wakeOnEvents() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  SDL_AddEventWatch(wake, nullptr);
}

}  // namespace nt::backend::web
