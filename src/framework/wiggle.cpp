/*
 * Queues the +2 and -2 swings together, the second delayed by the 30 ms the first takes. The
 * second's completion callback adds the return to 0, if the object still exists.
 */
#include "framework/wiggle.h"

namespace nt::helper {

void wiggle(Tweens& tweens, const std::shared_ptr<DisplayObject>& object) {
  constexpr double kBase = 30;  // ms
  tweens.to(object, {.rotation = 2.0}, {.time = kBase, .easing = easing::outExpo});
  std::weak_ptr<DisplayObject> weak = object;
  tweens.to(object, {.rotation = -2.0},
            {.time = kBase * 2, .delay = kBase, .easing = easing::outExpo, .onComplete = [&tweens, weak] {
               if (auto o = weak.lock()) tweens.to(o, {.rotation = 0.0}, {.time = kBase, .easing = easing::outExpo});
             }});
}

}  // namespace nt::helper
