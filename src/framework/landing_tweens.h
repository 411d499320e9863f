#pragma once
// Tweens that can be landed at once: each is tracked with its end values and
// completion, so that a new move, an undo or a replay step can first bring
// every running one to its end. Landing plays them out in the order they
// would have ended, and tweens begun by a completion count their time from
// the end of the one that began them, so everything lands exactly where it
// would have landed had every frame been shown.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/geometry.h"
#include "framework/runtime.h"

namespace nt {

class LandingTweens {
 public:
  explicit LandingTweens(Runtime& runtime) : runtime_(runtime) {}
  ~LandingTweens();
  LandingTweens(const LandingTweens&) = delete;
  LandingTweens& operator=(const LandingTweens&) = delete;

  // Only x, y and alpha are landed.
  void animate(const std::shared_ptr<DisplayObject>& target, const TweenTo& to, double timeMs, double delayMs,
               std::function<void()> done = {});
  // Through `points` in order, one leg after another, each lasting `msPerUnit`
  // for every unit of its larger distance; `arrived` once on the last.
  void travel(const std::shared_ptr<DisplayObject>& target, std::vector<Point> points, double msPerUnit,
              std::function<void()> arrived);
  void landAll();
  bool busy() const { return !running_.empty(); }

 private:
  struct Animation {
    TweenId tween = 0;
    std::shared_ptr<DisplayObject> target;
    TweenTo to;
    double endsAt = 0;
    std::function<void()> done;
  };
  void complete(std::uint64_t key);
  void leg(const std::shared_ptr<DisplayObject>& target, std::vector<Point> points, std::size_t next,
           double msPerUnit, std::function<void()> arrived);
  double now() const;

  Runtime& runtime_;
  std::map<std::uint64_t, Animation> running_;
  std::uint64_t nextKey_ = 1;
  bool landing_ = false;
  double virtualNow_ = 0;
};

}  // namespace nt
