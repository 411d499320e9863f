// Found before the system's SDL2/SDL.h by every layer. Only the layers that
// link SDL (the backend and the app above it) define NT_SDL_ALLOWED and get
// the real header; in settings, framework, game, views and pages the include
// does not compile, as <SDL.h> does not.
#ifdef NT_SDL_ALLOWED
#include_next <SDL2/SDL.h>
#else
#error "SDL2/SDL.h is not for this layer: only the backend and the app use SDL"
#endif
