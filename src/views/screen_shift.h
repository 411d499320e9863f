#pragma once
// A view is laid out for the screen it was built on. On a screen of another
// size (a rotation, a resized window) it keeps that layout, and with it every
// place its tweens and taps were set up with, and stands where its anchor
// now is: the screen's middle, or the middle of its bottom edge. What must
// reach the screen's edges (a veil, a backdrop) is sized anew by the view.
#include "framework/geometry.h"

namespace nt::views {

struct BuiltScreen {
  double width, height;

  // Where the view's origin goes on a screen of w x h.
  Point centred(double w, double h) const { return {(w - width) / 2, (h - height) / 2}; }
  Point bottomCentred(double w, double h) const { return {(w - width) / 2, h - height}; }
};

}  // namespace nt::views
