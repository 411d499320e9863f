#include "pages/back_key.h"

namespace nt::pages {

bool pressBack(Runtime& runtime) {
  if (runtime.input().isBlocked()) return false;
  // A boundary into the views' code, as a tap is.
  bool done = false;
  runtime.errors().run([&] { done = runtime.backActions().press(); });
  return done;
}

}  // namespace nt::pages
