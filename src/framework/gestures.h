#pragma once
// Pan (one finger) and pinch (two fingers) recognition for one display
// object. A pan begins once its touch has moved more than 10 points on an
// axis; a pinch once the distance of its two touches has changed by more
// than 5 points. Once one has begun the other stays silent until every touch
// has lifted; a second finger ends a pan and a lifted finger ends a pinch.
#include <functional>
#include <map>
#include <string>

#include "framework/geometry.h"
#include "framework/touch_ids.h"

namespace nt {

struct GestureReport {
  std::string id;     // "pan" or "pinch"
  std::string phase;  // "began", "changed", "ended" or "cancelled"
  double x = 0, y = 0;            // centre of the touches, content coordinates
  double xStart = 0, yStart = 0;  // pan: where its touch went down
  double scale = 1;               // pinch: distance now / distance when the pinch began (1 at "began")
};

using GestureHandler = std::function<void(const GestureReport&)>;

class GestureRecognizer {
 public:
  static constexpr double kPanThreshold = 10;
  static constexpr double kPinchThreshold = 5;

  explicit GestureRecognizer(GestureHandler handler) : handler_(std::move(handler)) {}

  void down(int id, Point p);
  void move(int id, Point p);
  void up(int id, Point p, bool cancelled = false);

  bool tracking(int id) const { return touches_.count(id) > 0; }
  bool active() const { return !touches_.empty(); }
  // True once a gesture has begun since the touches went down.
  bool claimed() const { return state_ != State::Idle; }

 private:
  enum class State { Idle, Pan, Pinch, Spent };
  struct Touch {
    Point start;
    Point now;
  };
  // A report is built first and sent once the state is up to date, so a
  // handler that throws never leaves a touch or a gesture behind.
  GestureReport build(const char* id, const char* phase) const;
  void send(const GestureReport& r) const;
  void report(const char* id, const char* phase) { send(build(id, phase)); }
  std::pair<int, int> pair() const;
  bool pinchPairDown() const;  // both fingers of the pinch are still down
  double distance() const;     // between the pinch's two fingers
  Point centre() const;

  GestureHandler handler_;
  std::map<int, Touch> touches_;
  State state_ = State::Idle;
  static constexpr int kNoTouch = touch_ids::kNone;
  double pinchStartDistance_ = 0;
  int pinchA_ = kNoTouch, pinchB_ = kNoTouch;  // the pinch's two fingers
  int panTouch_ = kNoTouch;
};

}  // namespace nt
