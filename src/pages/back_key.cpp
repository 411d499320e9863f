#include "pages/back_key.h"

namespace nt::pages {

bool pressBack(Runtime& runtime) {
  // Dropped while a scene changes and while the app is busy, also when the
  // busy indicator takes taps (a tap there finishes the work; the key does not).
  if (runtime.input().isBlocked() || runtime.busy().shown()) return false;
  // A boundary into the views' code, as a tap is.
  bool done = false;
  runtime.errors().run([&] { done = runtime.backActions().press(); });
  return done;
}

}  // namespace nt::pages
