#pragma once
// The system's back key (Escape on a desktop, the back key on Android).
#include "framework/runtime.h"

namespace nt::pages {

// Taps the board's back button where it stands, with a touch like a
// finger's, so it is dropped while a scene changes or the app is busy. Only
// when a finger there would reach the button: with an overlay shown over it
// the key does nothing, rather than make the overlay's choice under the
// button unseen. True when the button was tapped.
bool pressBack(Runtime& runtime);

}  // namespace nt::pages
