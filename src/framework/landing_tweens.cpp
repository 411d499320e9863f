/*
 * Runs tweens through the runtime and keeps a record of each one's end state under a rising key. A
 * tween that ends by itself reaches complete, which drops the record and runs its callback.
 * landAll empties the records itself, writing the end values and running the same callbacks, so a
 * chain of travel legs advances alike either way.
 */
#include "framework/landing_tweens.h"

#include <algorithm>
#include <cmath>

namespace nt {

LandingTweens::~LandingTweens() {
  // Nothing may call back into an owner that is gone.
  for (auto& [key, a] : running_) runtime_.tweens().cancel(a.tween);
}

// While landing, time stands at the end of the tween last landed: if that is 300, a 200 ms tween
// begun by its completion ends at 500.
double LandingTweens::now() const { return landing_ ? virtualNow_ : runtime_.clock().now(); }

void LandingTweens::animate(const std::shared_ptr<DisplayObject>& target, const TweenTo& to, double timeMs,
                            double delayMs, std::function<void()> done) {
  const std::uint64_t key = nextKey_++;
  Animation a;
  a.target = target;
  a.to = to;
  a.endsAt = now() + std::max(0.0, delayMs) + std::max(0.0, timeMs);
  a.done = std::move(done);
  a.tween = runtime_.tweens().to(target, to,
                                 {.time = timeMs, .delay = delayMs, .onComplete = [this, key] { complete(key); }});
  running_.emplace(key, std::move(a));
}

void LandingTweens::travel(const std::shared_ptr<DisplayObject>& target, std::vector<Point> points, double msPerUnit,
                           std::function<void()> arrived) {
  leg(target, std::move(points), 0, msPerUnit, std::move(arrived));
}

void LandingTweens::leg(const std::shared_ptr<DisplayObject>& target, std::vector<Point> points, std::size_t next,
                        double msPerUnit, std::function<void()> arrived) {
  if (next >= points.size()) {
    if (arrived) arrived();
    return;
  }
  const Point to = points[next];
  // The longer axis sets the time: from (0, 0) to (30, 40) at 2 ms per unit takes 80 ms. The start
  // is read from the target, so the previous leg's end must already be written to it.
  const double ms = msPerUnit * std::max(std::abs(to.x - target->x), std::abs(to.y - target->y));
  animate(target, {.x = to.x, .y = to.y}, ms, 0,
          [this, target, points = std::move(points), next, msPerUnit, arrived = std::move(arrived)]() mutable {
            leg(target, std::move(points), next + 1, msPerUnit, std::move(arrived));
          });
}

void LandingTweens::complete(std::uint64_t key) {
  auto it = running_.find(key);
  if (it == running_.end()) return;
  // Taken out and erased before the call, so the callback sees busy() without this tween and may
  // start or land others.
  auto done = std::move(it->second.done);
  running_.erase(it);
  if (done) done();
}

void LandingTweens::landAll() {
  if (landing_) return;  // the outer loop takes whatever a completion starts
  landing_ = true;
  // Clears the flag even when a completion throws; otherwise later calls would return at once and
  // now() would stay frozen.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{landing_};
  virtualNow_ = runtime_.clock().now();
  while (!running_.empty()) {
    // Chosen afresh each round, since a completion may add entries; equal ends go to the lower
    // key, the one started first.
    auto next = std::min_element(running_.begin(), running_.end(), [](const auto& l, const auto& r) {
      return l.second.endsAt < r.second.endsAt || (l.second.endsAt == r.second.endsAt && l.first < r.first);
    });
    Animation a = std::move(next->second);
    running_.erase(next);
    runtime_.tweens().cancel(a.tween);
    // A tween already past its end must not turn the time back.
    virtualNow_ = std::max(virtualNow_, a.endsAt);
    DisplayObject& o = *a.target;
    if (a.to.x) o.x = *a.to.x;
    if (a.to.y) o.y = *a.to.y;
    if (a.to.alpha) o.alpha = *a.to.alpha;
    if (a.done) a.done();
  }
}

}  // namespace nt
