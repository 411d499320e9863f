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

// A dropped callback is destroyed only once the table is consistent again:
// what it held may, as it goes, cancel or start other tweens.
bool Tweens::cancel(TweenId id) {
  auto it = tweens_.find(id);
  if (it == tweens_.end()) return false;
  auto dropped = std::move(it->second.options.onComplete);
  tweens_.erase(it);
  return true;
}

namespace {

template <class Table, class Pred>
void dropIf(Table& tweens, Pred pred) {
  std::vector<std::function<void()>> dropped;
  for (auto it = tweens.begin(); it != tweens.end();) {
    if (pred(it->second)) {
      dropped.push_back(std::move(it->second.options.onComplete));
      it = tweens.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

void Tweens::cancelTarget(const DisplayObject* target) {
  dropIf(tweens_, [&](const Tween& t) { return t.rawTarget == target; });
}

void Tweens::cancelScope(ScopeId scope) {
  dropIf(tweens_, [&](const Tween& t) { return t.scope == scope; });
}

void Tweens::cancelAll() {
  while (!tweens_.empty()) {
    auto dropped = std::move(tweens_);
    tweens_.clear();
  }
}

std::size_t Tweens::runningOn(const DisplayObject* target) const {
  // A tween whose target is gone no longer counts, even if a new object now
  // lives at the same address.
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& kv) {
    return kv.second.rawTarget == target && !kv.second.target.expired();
  }));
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
      auto dropped = std::move(t.options.onComplete);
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
