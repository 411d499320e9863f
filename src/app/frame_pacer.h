#pragma once
// Keeps a window's game time on the wall clock at a fixed step of 1/60 s.
// After each drawn frame it says how long to wait for the next one or, when
// the frame ran late, how many steps were missed and must be run before the
// next frame is drawn. Game time itself always moves in whole steps, as it
// does headless, so a slow machine plays the same game, only less smoothly.
#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace nt::app {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::microseconds kFrame{16667};
  // Past this many missed steps (a tenth of a second) the rest are let go:
  // after a stall, such as the app being held in a debugger or the machine
  // sleeping, the game goes on from where it was instead of racing ahead.
  static constexpr int kMostCatchUpSteps = 5;

  explicit FramePacer(Clock::time_point start) : next_(start) {}

  struct Plan {
    Clock::time_point waitUntil;  // sleep until then (no later than now when behind)
    int missedSteps = 0;          // steps to run now, before the next frame
  };
  // Called once a frame has been stepped and drawn, with the time it is now.
  Plan afterFrame(Clock::time_point now) {
    next_ += kFrame;
    Plan plan;
    if (next_ > now) {
      plan.waitUntil = next_;
      return plan;
    }
    while (plan.missedSteps < kMostCatchUpSteps && next_ + kFrame <= now) {
      next_ += kFrame;
      ++plan.missedSteps;
    }
    if (next_ + kFrame <= now) next_ = now;
    plan.waitUntil = now;
    return plan;
  }

  // When the next frame is due (a loop that cannot sleep, such as a
  // browser's animation frames, skips the frames that come before it).
  Clock::time_point nextFrame() const { return next_; }

  // What a loop does after a frame, given the plan afterFrame() made at
  // `now` and how long the app said nothing needs a step (AppSession::
  // restMs()): the next frame when something moves or is due within a
  // frame; otherwise a rest, up to a frame before the next timer (the
  // frame that wakes runs the step it is due in) or, with nothing due,
  // until input. Every loop (a window's, a page's) rests the same way.
  struct Rest {
    bool nextFrame = true;  // wait for waitUntil and draw the next frame
    Clock::time_point waitUntil;  // the plan's
    std::optional<double> waitMs;  // resting: how long at most (none: until input)
    std::optional<Clock::time_point> due;  // resting for a timer: when the rest ends
  };
  static Rest restAfter(const Plan& plan, std::optional<double> restMs, Clock::time_point now) {
    constexpr double frameMs = std::chrono::duration<double, std::milli>(kFrame).count();
    Rest rest;
    rest.waitUntil = plan.waitUntil;
    if (restMs && *restMs <= frameMs) return rest;
    rest.nextFrame = false;
    if (restMs) {
      const auto untilFrame = std::chrono::duration<double, std::milli>(plan.waitUntil - now);
      rest.waitMs = std::max(0.0, untilFrame.count() + *restMs - frameMs);
      rest.due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(*rest.waitMs));
    }
    return rest;
  }

  // How every loop (a window's, a page's) ends a frame: the plan for the
  // time now() gives, the steps it missed run through catchUp(), then the
  // rest for what restMs() says after them. The rest's timer, if any, is
  // kept for the wake() that ends it.
  template <class Now, class CatchUp, class RestMs>
  Rest endFrame(Now&& now, CatchUp&& catchUp, RestMs&& restMs) {
    const Plan plan = afterFrame(now());
    for (int i = 0; i < plan.missedSteps; ++i) catchUp();
    const Rest rest = restAfter(plan, restMs(), now());
    restDue_ = rest.due;
    return rest;
  }
  // How every loop begins the frame that ends a rest, before that frame
  // takes its input: the steps of the rest (afterRest) run through
  // catchUp(), so what the input starts starts at the time it came.
  template <class CatchUp>
  void wake(Clock::time_point now, CatchUp&& catchUp) {
    const int steps = afterRest(now, std::exchange(restDue_, std::nullopt));
    for (int i = 0; i < steps; ++i) catchUp();
  }

  // Called when the app goes on after it was stopped from outside (a page
  // hidden or frozen): none of the time it stood still is made up, so
  // nothing moves on by itself and no timer fires at once because of it.
  void restartAt(Clock::time_point now) {
    next_ = now;
    restDue_.reset();
  }

  // Called when the app wakes from a rest (it waited for input or for its
  // next timer instead of the next frame): the steps whose time passed
  // while it waited, apart from the one the next frame runs. A rest that
  // waited for a timer due at `due` makes up every step to that time, so the
  // timer fires when it should, and at most kMostCatchUpSteps past it, as a
  // late frame does: a rest that ran long (the machine slept, the clock
  // jumped) does not race the game ahead. A rest with nothing due (waiting
  // for a tap) makes up all of its steps: nothing moves, so each is cheap,
  // and what compares times, such as an overlay's hold-off, keeps to the
  // wall clock.
  int afterRest(Clock::time_point now, std::optional<Clock::time_point> due = std::nullopt) {
    Clock::time_point until = now;
    if (due) until = std::min(now, *due + kMostCatchUpSteps * kFrame);
    int steps = 0;
    while (next_ + kFrame <= until) {
      next_ += kFrame;
      ++steps;
    }
    if (next_ + kFrame <= now) next_ = now;
    return steps;
  }

 private:
  Clock::time_point next_;
  std::optional<Clock::time_point> restDue_;  // when the rest that wake() ends was due to end
};

}  // namespace nt::app
