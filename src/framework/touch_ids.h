#pragma once
// Every touch id the app makes up itself. A real finger's id is the
// platform's finger number moved up to kFirstFinger and beyond; the made-up
// touches are negative, so none of them is ever a finger's, and no two of
// them are each other's.
#include <cstdint>

namespace nt::touch_ids {

inline constexpr int kNone = -1000000;  // no touch has it: "no finger yet"

// The desktop's mouse as one finger, and the two fingers its wheel or
// ctrl-drag pinch stands for.
inline constexpr int kMouse = -2;
inline constexpr int kMousePinchA = -3;
inline constexpr int kMousePinchB = -4;

// A script's one finger, and its pinch's two.
inline constexpr int kScript = -5;
inline constexpr int kScriptPinchA = -6;
inline constexpr int kScriptPinchB = -7;

inline constexpr int kFirstFinger = 0;

// A touch screen's finger, whatever number the platform gives it.
inline constexpr int finger(std::int64_t platformFinger) {
  return kFirstFinger + static_cast<int>(platformFinger & 0x3fffffff);
}

}  // namespace nt::touch_ids
