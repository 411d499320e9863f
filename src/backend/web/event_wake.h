#pragma once
// A page that rests has no loop waiting on SDL's queue: every event SDL
// queues (a touch, a key, the window resized or shown, a picture's news)
// calls Module.ntWake, which asks for the next frame.
namespace nt::backend::web {

void wakeOnEvents();

}  // namespace nt::backend::web
