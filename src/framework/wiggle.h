#pragma once
// A short shake for a tapped button: +2, -2 and back to 0 degrees in 120 ms.
#include <memory>

#include "framework/display_object.h"
#include "framework/tweens.h"

namespace nt::helper {

void wiggle(Tweens& tweens, const std::shared_ptr<DisplayObject>& object);

}  // namespace nt::helper
