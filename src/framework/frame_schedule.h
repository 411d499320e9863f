#pragma once
// When a frame must be drawn and how long the app may rest in between.
//
// A frame is drawn only when what it would show differs from the frame drawn
// last: the display list is walked as for drawing, but into a fingerprint of
// every draw call (image, quad, opacity, colour, text, clip), so a change of
// any display object's property, fill or text is seen, however it was made.
// What the display list cannot see (a window exposed or resized, a picture
// that finished loading) is reported with invalidate(). Between frames the
// loop may wait for input as long as restMs() says: nothing moves until the
// next timer is due. Every loop (a desktop window, a browser's animation
// frames) asks the same two questions here.
#include <cstdint>
#include <optional>

#include "framework/runtime.h"

namespace nt {

class FrameSchedule {
 public:
  // Whether this frame must be drawn. True counts it as drawn: the caller
  // draws it now.
  bool shouldDraw(const Runtime& runtime);
  // The next frame is drawn whatever it shows.
  void invalidate() { invalid_ = true; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }

  // How long, in ms of game time from now, nothing needs a step: 0 while
  // a tween runs or the busy indicator turns, the time to the next timer
  // while one is pending, nothing (rest until input) when no timer is.
  static std::optional<double> restMs(const Runtime& runtime);

  // The fingerprint of what a frame of the runtime would show now.
  static std::uint64_t fingerprint(const Runtime& runtime);

 private:
  std::optional<std::uint64_t> drawn_;
  bool invalid_ = false;
  std::uint64_t framesDrawn_ = 0;
};

}  // namespace nt
