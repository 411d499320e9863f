#pragma once
// The system's back key (Escape on a desktop, the back key on Android).
#include "framework/runtime.h"

namespace nt::pages {

// Does what back means at this moment (the newest of the runtime's back
// actions): on the board the back button's action; over the movement sheet
// it closes the sheet; over the end-game question it answers Keep Playing;
// over the New Game / Resume Game prompt it closes the prompt, choosing
// nothing; over any other choice it does nothing rather than make it unseen.
// Like a touch, it is dropped while a scene changes or the app is busy. True
// when the key did something.
bool pressBack(Runtime& runtime);

}  // namespace nt::pages
