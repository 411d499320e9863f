/*
 * Runs marker tweens while keeping its own record of each, under an increasing key. An animation
 * leaves running_ either through complete, when its tween ends, or through finishAll, which
 * applies the end values itself. Both take the entry out before calling done, since done may start
 * further animations.
 */
#include "game/marker_animator.h"

#include <algorithm>

namespace nt::game {

MarkerAnimator::~MarkerAnimator() {
  // Nothing may call back into a controller that is gone.
  for (auto& [key, a] : running_) runtime_.tweens().cancel(a.tween);
}

double MarkerAnimator::now() const { return finishing_ ? virtualNow_ : runtime_.clock().now(); }

void MarkerAnimator::animate(const MarkerPtr& marker, const TweenTo& to, double timeMs, double delayMs,
                             std::function<void()> done, bool journey) {
  const std::uint64_t key = nextKey_++;
  Animation a;
  a.marker = marker;
  a.to = to;
  // During finishAll, now() is the virtual time. If a leg ending at 1200 starts a 300 ms one from
  // its done, that ends at 1500, whatever the real clock says.
  a.endsAt = now() + std::max(0.0, delayMs) + std::max(0.0, timeMs);
  a.journey = journey;
  a.done = std::move(done);
  a.tween = runtime_.tweens().to(marker, to,
                                 {.time = timeMs, .delay = delayMs, .onComplete = [this, key] { complete(key); }});
  running_.emplace(key, std::move(a));
}

void MarkerAnimator::complete(std::uint64_t key) {
  auto it = running_.find(key);
  if (it == running_.end()) return;
  auto done = std::move(it->second.done);
  running_.erase(it);
  if (done) done();
}

bool MarkerAnimator::journeyRunning() const {
  return std::any_of(running_.begin(), running_.end(), [](const auto& kv) { return kv.second.journey; });
}

void MarkerAnimator::finishAll() {
  if (finishing_) return;  // the outer loop takes whatever a completion starts
  finishing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{finishing_};
  virtualNow_ = runtime_.clock().now();
  while (!running_.empty()) {
    auto next = std::min_element(running_.begin(), running_.end(), [](const auto& l, const auto& r) {
      // Equal end times go by key, so the animation begun first finishes first.
      return l.second.endsAt < r.second.endsAt || (l.second.endsAt == r.second.endsAt && l.first < r.first);
    });
    Animation a = std::move(next->second);
    running_.erase(next);
    runtime_.tweens().cancel(a.tween);
    // Never steps back, even for an animation whose end time has already passed.
    virtualNow_ = std::max(virtualNow_, a.endsAt);
    Marker& m = *a.marker;
    if (a.to.x) m.x = *a.to.x;
    if (a.to.y) m.y = *a.to.y;
    if (a.to.alpha) m.alpha = *a.to.alpha;
    if (a.done) a.done();
  }
}

}  // namespace nt::game
