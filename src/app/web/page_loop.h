#pragma once
// The page's loop. An animation frame runs the app's frame while anything
// moves; when nothing does, the page asks for no more frames and rests until
// the next due timer or the next event SDL queues (a touch, a key, the
// window resized or shown), which asks for the frame again. While the page
// is hidden or frozen the loop stands still, and when it shows again it
// goes on from where it stood, none of the time it was away made up.
namespace nt::app::web {

// What the frame said about the next one (the values web_main's frame returns).
inline constexpr double kNextFrame = 0;     // ask for the next animation frame
inline constexpr double kUntilInput = -1;   // rest until an event
inline constexpr double kStopped = -2;      // the app stopped: no more frames
// Anything above 0: rest that many ms at most.

// Starts asking for frames. The loop calls back the exported nt_web_frame,
// nt_web_wake (the first frame after a rest) and nt_web_restart (the first
// after the page was hidden or frozen); an event ends a rest through
// Module.ntWake (backend/web/event_wake.h).
void startPageLoop();

}  // namespace nt::app::web
