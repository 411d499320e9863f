#include "framework/timers.h"

#include <algorithm>
#include <vector>

namespace nt {

TimerId Timers::after(double ms, std::function<void()> fn) {
  const TimerId id = nextId_++;
  timers_.emplace(id, Timer{clock_.now() + std::max(0.0, ms), clock_.frame(), clock_.scope(), std::move(fn)});
  return id;
}

// A dropped callback is destroyed only once the table is consistent again:
// what it held may, as it goes, cancel or make other timers.
bool Timers::cancel(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  auto dropped = std::move(it->second.fn);
  timers_.erase(it);
  return true;
}

void Timers::cancelScope(ScopeId scope) {
  std::vector<std::function<void()>> dropped;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->second.scope == scope) {
      dropped.push_back(std::move(it->second.fn));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
}

void Timers::cancelAll() {
  while (!timers_.empty()) {
    auto dropped = std::move(timers_);
    timers_.clear();
  }
}

bool Timers::pending(TimerId id) const { return timers_.count(id) > 0; }

std::optional<double> Timers::nextDue() const {
  std::optional<double> due;
  for (const auto& [id, t] : timers_)
    if (!due || t.due < *due) due = t.due;
  return due;
}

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
