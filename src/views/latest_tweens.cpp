/*
 * Remembers the last tween started for each pair of element and property, so that a new one can
 * cancel it first. Tweens of different properties on one element run side by side.
 */
#include "views/latest_tweens.h"

namespace nt::views {

TweenId LatestTweens::to(const std::shared_ptr<DisplayObject>& target, TweenProperty property, double value,
                         TweenOptions options) {
  cancel(target.get(), property);
  TweenTo end;
  switch (property) {
    case TweenProperty::X: end.x = value; break;
    case TweenProperty::Y: end.y = value; break;
    case TweenProperty::Alpha: end.alpha = value; break;
  }
  const TweenId id = tweens_.to(target, end, std::move(options));
  // The key is the element's bare address, which does not keep the element alive.
  latest_[{target.get(), property}] = {id, value};
  return id;
}

void LatestTweens::cancel(const DisplayObject* target, TweenProperty property) {
  auto it = latest_.find({target, property});
  if (it == latest_.end()) return;
  tweens_.cancel(it->second.id);  // a tween that has already ended is simply not found
  latest_.erase(it);
}

std::optional<double> LatestTweens::heading(const DisplayObject* target, TweenProperty property) const {
  auto it = latest_.find({target, property});
  // Entries stay after their tween ends, so finding one does not prove that it still runs.
  if (it == latest_.end() || !tweens_.running(it->second.id)) return std::nullopt;
  return it->second.end;
}

}  // namespace nt::views
