#pragma once
// Touch input: routes raw touches to gesture recognizers and turns short
// touches into taps. A tap is offered to the objects under it from the
// topmost down (each object, then its parent groups) until one consumes it.
// An object takes part only while it and all its ancestors are shown
// (visible, opacity above 0), or, for the object itself, while it is marked
// isHitTestable; a group at opacity 0 passes taps through to what lies beneath.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/display_object.h"
#include "framework/error_boundary.h"
#include "framework/gestures.h"

namespace nt {

class Input {
 public:
  static constexpr double kTapSlop = 10;  // a touch that moves further is no tap

  Input(Group& stage, const ErrorBoundary& errors) : stage_(stage), errors_(errors) {}

  // Raw touches in content coordinates; every call is an app boundary.
  void touchDown(int id, double x, double y);
  void touchMove(int id, double x, double y);
  void touchUp(int id, double x, double y);
  void touchCancel(int id);

  // Offers a tap at a point, as a finished touch would. True when consumed.
  bool tap(double x, double y);

  void attachGestures(const std::shared_ptr<DisplayObject>& object, GestureHandler handler);

  // Screen-wide touch focus: while set, every new touch goes to that object.
  void setFocus(DisplayObject* object) { focus_ = object; }
  DisplayObject* focus() const { return focus_; }

  // While the predicate holds (a scene change, the busy indicator) touches are dropped.
  void setBlocker(std::function<bool()> blocked) { blocked_ = std::move(blocked); }

  // Objects under a content point that would take part in a tap, topmost first.
  std::vector<DisplayObject*> hitLeaves(Point p) const;
  // Every shown object that takes taps, in drawing order (for scripts and tools).
  std::vector<DisplayObject*> tappableObjects() const;

  // Drops all recognizers and touches (at teardown of what they belong to).
  void forget(const DisplayObject* object);

 private:
  struct Attached {
    std::weak_ptr<DisplayObject> object;
    const DisplayObject* raw;
    std::unique_ptr<GestureRecognizer> recognizer;
  };
  struct TouchState {
    Point down;
    bool tapEligible = true;
    GestureRecognizer* recognizer = nullptr;
  };
  GestureRecognizer* recognizerFor(Point p);
  GestureRecognizer* recognizerOf(const DisplayObject* o);
  void collect(const DisplayObject& o, Point p, bool ancestorsShown, std::vector<DisplayObject*>& out) const;
  bool isBlocked() const { return blocked_ && blocked_(); }

  Group& stage_;
  const ErrorBoundary& errors_;
  std::vector<Attached> attached_;
  std::map<int, TouchState> touches_;
  DisplayObject* focus_ = nullptr;
  std::function<bool()> blocked_;
};

}  // namespace nt
