#pragma once
// The content area: how many content units the screen is, from the
// device's pixels. Base 320 x 480 units (short x long side), scale steps 1,
// 1.5, 2, 3, 4, 6, 8, letterboxed to the screen with the aspect ratio kept.
#include <string>

namespace nt::settings {

struct ContentArea {
  double width = 320;   // in portrait terms: the short side
  double height = 480;  // the long side
  double step = 1;      // the scale step taken
  double pixelsPerUnit = 1;
  // "@4x" from 2.1 device pixels per content unit, "@2x" from 1.1, else "".
  std::string imageSuffix;
};

inline constexpr double kBaseShort = 320;
inline constexpr double kBaseLong = 480;
inline constexpr int kFramesPerSecond = 60;

// W x H are the device's pixels in portrait terms (W the shorter side).
ContentArea computeContentArea(double devicePixelsShort, double devicePixelsLong);

// The content area for a device as held, W x H its pixels across and down:
// worked out in portrait terms and turned with the screen.
struct HeldContent {
  double width, height;
};
HeldContent contentAsHeld(double pixelsAcross, double pixelsDown);

// The image variant suffix for a density of device pixels per content unit.
std::string imageSuffixFor(double pixelsPerUnit);

}  // namespace nt::settings
