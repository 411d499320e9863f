#pragma once
// Starts tweens of one property of an element while cancelling the tween
// still running on that same property, so the look of the latest event wins
// even when an earlier, longer or delayed tween would land after it.
#include <map>
#include <memory>
#include <utility>

#include "framework/tweens.h"

namespace nt::views {

enum class TweenProperty { X, Y, Alpha };

class LatestTweens {
 public:
  explicit LatestTweens(Tweens& tweens) : tweens_(tweens) {}

  TweenId to(const std::shared_ptr<DisplayObject>& target, TweenProperty property, double value,
             TweenOptions options);
  // Stops the tween on that property, leaving the value where it stands.
  void cancel(const DisplayObject* target, TweenProperty property);

 private:
  Tweens& tweens_;
  std::map<std::pair<const DisplayObject*, TweenProperty>, TweenId> latest_;
};

}  // namespace nt::views
