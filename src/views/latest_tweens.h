#pragma once
// Starts tweens of one property of an element while cancelling the tween
// still running on that same property, so the look of the latest event wins
// even when an earlier, longer or delayed tween would land after it.
#include <map>
#include <memory>
#include <optional>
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
  // Where the tween still running on that property will land, if one runs.
  std::optional<double> heading(const DisplayObject* target, TweenProperty property) const;

 private:
  struct Running {
    TweenId id;
    double end;
  };
  Tweens& tweens_;
  std::map<std::pair<const DisplayObject*, TweenProperty>, Running> latest_;
};

}  // namespace nt::views
