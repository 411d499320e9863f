#pragma once
// One-shot timers on the frame clock. A timer fires in the first frame at
// or after its due time, never in the frame it was made in (so 0 ms means
// the next frame). Timers due in one frame fire in due order, then in the
// order they were made.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "framework/clock.h"
#include "framework/error_boundary.h"

namespace nt {

using TimerId = std::uint64_t;

class Timers {
 public:
  Timers(Clock& clock, const ErrorBoundary& errors) : clock_(clock), errors_(errors) {}

  TimerId after(double ms, std::function<void()> fn);
  bool cancel(TimerId id);
  void cancelScope(ScopeId scope);
  void cancelAll();
  bool pending(TimerId id) const;
  std::size_t pendingCount() const { return timers_.size(); }
  // The game time the earliest pending timer is due at; nothing when none is.
  std::optional<double> nextDue() const;

  // Fires what is due now; called once per frame.
  void fire();

 private:
  struct Timer {
    double due;
    std::uint64_t madeInFrame;
    ScopeId scope;
    std::function<void()> fn;
  };
  Clock& clock_;
  const ErrorBoundary& errors_;
  std::map<TimerId, Timer> timers_;
  TimerId nextId_ = 1;
};

}  // namespace nt
