#pragma once
// The frame clock. Time advances only when a frame is stepped, so the whole
// app runs the same on the virtual clock of tests and headless runs as it
// does in real time.
#include <cstdint>

namespace nt {

// Callbacks carry the scope they were made in; leaving a scene drops every
// pending timer and tween of its scope. Scope 0 belongs to the app itself.
using ScopeId = std::uint64_t;
inline constexpr ScopeId kAppScope = 0;

class Clock {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;

  double now() const { return now_; }               // ms since start
  std::uint64_t frame() const { return frame_; }    // frames stepped so far
  void advance(double ms = kFrameMs) { now_ += ms; ++frame_; }

  // The scope new callbacks belong to: that of the callback running now,
  // else the ambient one (the current scene's).
  ScopeId scope() const { return running_ ? runningScope_ : ambient_; }
  void setAmbientScope(ScopeId s) { ambient_ = s; }

 private:
  friend class ScopeGuard;
  double now_ = 0;
  std::uint64_t frame_ = 0;
  ScopeId ambient_ = kAppScope;
  bool running_ = false;
  ScopeId runningScope_ = kAppScope;
};

// Runs code in a scope and restores the previous one afterwards.
class ScopeGuard {
 public:
  ScopeGuard(Clock& clock, ScopeId scope)
      : clock_(clock), savedRunning_(clock.running_), savedScope_(clock.runningScope_) {
    clock.running_ = true;
    clock.runningScope_ = scope;
  }
  ~ScopeGuard() {
    clock_.running_ = savedRunning_;
    clock_.runningScope_ = savedScope_;
  }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  Clock& clock_;
  bool savedRunning_;
  ScopeId savedScope_;
};

}  // namespace nt
