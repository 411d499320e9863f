#pragma once
// The system's back key (Escape on a desktop, the back key on Android).
#include "framework/runtime.h"

namespace nt::pages {

// Taps the board's back button where it stands, with a touch like a
// finger's, so it is dropped while a scene changes or the app is busy. With
// something shown over the button the tap is given only where it can only
// go back: it closes the movement sheet, or answers the end-game question
// with Keep Playing; over any other choice the key does nothing rather than
// make it unseen. True when a tap was given.
bool pressBack(Runtime& runtime);

}  // namespace nt::pages
