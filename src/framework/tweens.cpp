#include "framework/tweens.h"

#include <algorithm>
#include <vector>

namespace nt {

TweenId Tweens::to(const std::shared_ptr<DisplayObject>& target, const TweenTo& to, TweenOptions options) {
  Tween t;
  t.target = target;
  t.rawTarget = target.get();
  auto add = [&](const std::optional<double>& v, double DisplayObject::*f) {
    if (v) t.channels.push_back({f, *v});
  };
  add(to.x, &DisplayObject::x);
  add(to.y, &DisplayObject::y);
  add(to.xScale, &DisplayObject::xScale);
  add(to.yScale, &DisplayObject::yScale);
  add(to.rotation, &DisplayObject::rotation);
  add(to.alpha, &DisplayObject::alpha);
  options.time = std::max(0.0, options.time);
  options.delay = std::max(0.0, options.delay);
  t.options = std::move(options);
  t.madeAt = clock_.now();
  t.madeInFrame = clock_.frame();
  t.scope = clock_.scope();
  const TweenId id = nextId_++;
  tweens_.emplace(id, std::move(t));
  return id;
}

bool Tweens::cancel(TweenId id) { return tweens_.erase(id) > 0; }

void Tweens::cancelTarget(const DisplayObject* target) {
  for (auto it = tweens_.begin(); it != tweens_.end();)
    it = it->second.rawTarget == target ? tweens_.erase(it) : std::next(it);
}

void Tweens::cancelScope(ScopeId scope) {
  for (auto it = tweens_.begin(); it != tweens_.end();)
    it = it->second.scope == scope ? tweens_.erase(it) : std::next(it);
}

std::size_t Tweens::runningOn(const DisplayObject* target) const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                [&](const auto& kv) { return kv.second.rawTarget == target; }));
}

void Tweens::step() {
  // Only the tweens that exist now take part; ones made during this step wait.
  std::vector<TweenId> ids;
  ids.reserve(tweens_.size());
  for (const auto& kv : tweens_)
    if (kv.second.madeInFrame < clock_.frame()) ids.push_back(kv.first);

  for (TweenId id : ids) {
    auto it = tweens_.find(id);
    if (it == tweens_.end()) continue;  // cancelled by an earlier callback
    Tween& t = it->second;
    auto target = t.target.lock();
    if (!target) {
      tweens_.erase(it);
      continue;
    }
    const double elapsed = clock_.now() - t.madeAt - t.options.delay;
    if (elapsed < -1e-9) continue;  // still waiting out its delay
    if (!t.begun) {
      for (auto& c : t.channels) c.start = (*target).*(c.field);
      t.begun = true;
    }
    const double progress = t.options.time <= 0 ? 1.0 : std::min(1.0, elapsed / t.options.time);
    if (progress >= 1.0) {
      for (auto& c : t.channels) (*target).*(c.field) = c.end;
      auto done = std::move(t.options.onComplete);
      const ScopeId scope = t.scope;
      tweens_.erase(it);
      if (done) {
        ScopeGuard guard(clock_, scope);
        errors_.run(done);
      }
      continue;
    }
    const double eased = t.options.easing ? t.options.easing(progress) : progress;
    for (auto& c : t.channels) (*target).*(c.field) = c.start + (c.end - c.start) * eased;
  }
}

}  // namespace nt
