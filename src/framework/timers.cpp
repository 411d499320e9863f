#include "framework/timers.h"

#include <algorithm>
#include <vector>

namespace nt {

TimerId Timers::after(double ms, std::function<void()> fn) {
  const TimerId id = nextId_++;
  timers_.emplace(id, Timer{clock_.now() + std::max(0.0, ms), clock_.frame(), clock_.scope(), std::move(fn)});
  return id;
}

bool Timers::cancel(TimerId id) { return timers_.erase(id) > 0; }

void Timers::cancelScope(ScopeId scope) {
  for (auto it = timers_.begin(); it != timers_.end();)
    it = it->second.scope == scope ? timers_.erase(it) : std::next(it);
}

bool Timers::pending(TimerId id) const { return timers_.count(id) > 0; }

void Timers::fire() {
  // Fire one at a time, re-reading the table: a callback may cancel or add timers.
  for (;;) {
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      const Timer& t = it->second;
      if (t.madeInFrame >= clock_.frame() || t.due > clock_.now() + 1e-9) continue;
      if (best == timers_.end() || t.due < best->second.due) best = it;
    }
    if (best == timers_.end()) return;
    Timer t = std::move(best->second);
    timers_.erase(best);
    ScopeGuard scope(clock_, t.scope);
    errors_.run(t.fn);
  }
}

}  // namespace nt
