#pragma once
// The controller's animations of its markers: move legs, fades, the 0 ms
// placements. Each one is tracked with its end values and completion, so
// that a new move, an undo or a replay step can first bring every running
// animation to its end at once. Finishing plays them out in the order they
// would have ended, and animations begun by a completion count their time
// from the end of the one that began them, so the pieces land exactly where
// they would have landed had every frame been shown.
#include <cstdint>
#include <functional>
#include <map>

#include "framework/runtime.h"
#include "game/marker.h"

namespace nt::game {

class MarkerAnimator {
 public:
  explicit MarkerAnimator(Runtime& runtime) : runtime_(runtime) {}
  ~MarkerAnimator();
  MarkerAnimator(const MarkerAnimator&) = delete;
  MarkerAnimator& operator=(const MarkerAnimator&) = delete;

  // `journey` marks the legs of a move, which moveInProgress() reports.
  void animate(const MarkerPtr& marker, const TweenTo& to, double timeMs, double delayMs,
               std::function<void()> done = {}, bool journey = false);
  void finishAll();
  bool busy() const { return !running_.empty(); }
  bool journeyRunning() const;

 private:
  struct Animation {
    TweenId tween = 0;
    MarkerPtr marker;
    TweenTo to;
    double endsAt = 0;
    bool journey = false;
    std::function<void()> done;
  };
  void complete(std::uint64_t key);
  double now() const;

  Runtime& runtime_;
  std::map<std::uint64_t, Animation> running_;
  std::uint64_t nextKey_ = 1;
  bool finishing_ = false;
  double virtualNow_ = 0;
};

}  // namespace nt::game
