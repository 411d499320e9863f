#pragma once
// Property tweens of display objects: position, scale, opacity and rotation.
// A tween changes its target only from the frame after it was made, so a
// value read in the frame a tween starts is still the old one. It takes its
// start values when it begins (after its delay), lands exactly on its end
// values, then runs its completion callback. A tween whose target is gone
// simply ends, without its callback.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "framework/clock.h"
#include "framework/display_object.h"
#include "framework/easing.h"
#include "framework/error_boundary.h"

namespace nt {

using TweenId = std::uint64_t;

struct TweenTo {
  std::optional<double> x, y, xScale, yScale, rotation, alpha;
};

struct TweenOptions {
  double time = 500;  // ms
  double delay = 0;   // ms
  Easing easing = easing::linear;
  std::function<void()> onComplete;
};

class Tweens {
 public:
  Tweens(Clock& clock, const ErrorBoundary& errors) : clock_(clock), errors_(errors) {}

  TweenId to(const std::shared_ptr<DisplayObject>& target, const TweenTo& to, TweenOptions options);
  bool cancel(TweenId id);
  void cancelTarget(const DisplayObject* target);
  void cancelScope(ScopeId scope);
  void cancelAll();
  bool running(TweenId id) const { return tweens_.count(id) > 0; }
  std::size_t runningCount() const { return tweens_.size(); }
  std::size_t runningOn(const DisplayObject* target) const;

  // Advances every tween to the current time; called once per frame.
  void step();

 private:
  struct Channel {
    double DisplayObject::*field;
    double end;
    double start = 0;
  };
  struct Tween {
    std::weak_ptr<DisplayObject> target;
    const DisplayObject* rawTarget;
    std::vector<Channel> channels;
    TweenOptions options;
    double madeAt;
    std::uint64_t madeInFrame;
    ScopeId scope;
    bool begun = false;
  };
  Clock& clock_;
  const ErrorBoundary& errors_;
  std::map<TweenId, Tween> tweens_;
  TweenId nextId_ = 1;
};

}  // namespace nt
