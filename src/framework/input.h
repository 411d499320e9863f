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

  // The finger `id` makes no tap when it lifts: what it did is done (a hold
  // that has run its course must not tap what its end uncovered).
  void cancelTap(int id);

  // Offers a tap at a point, as a finished touch would. True when consumed.
  // A handler that throws ends the tap there; the error goes to the hook.
  bool tap(double x, double y);

  void attachGestures(const std::shared_ptr<DisplayObject>& object, GestureHandler handler);

  // Screen-wide touch focus: while set, every new touch goes to that object.
  // The focus is held weakly: it ends when its object goes.
  void setFocus(DisplayObject* object);
  DisplayObject* focus() const { return focus_.expired() ? nullptr : focusRaw_; }

  // While the predicate holds (a scene change, the busy indicator) touches are dropped.
  void setBlocker(std::function<bool()> blocked) { blocked_ = std::move(blocked); }
  bool isBlocked() const { return blocked_ && blocked_(); }
  // While the function names an object (the busy indicator's veil when its
  // work finishes on a tap), touches start no gesture, fingers already down
  // move nothing, and a tap goes to that object alone, whatever lies above
  // or beneath it.
  void setCapture(std::function<DisplayObject*()> capture) { capture_ = std::move(capture); }
  DisplayObject* captured() const { return capture_ ? capture_() : nullptr; }

  // Whether an object still takes part in a tap: on the stage, under shown
  // groups, and shown or hit-testable itself.
  bool takesPart(const DisplayObject& o) const;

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
    std::shared_ptr<GestureRecognizer> recognizer;
  };
  // A touch knows its recognizer only weakly: the object it belongs to may go
  // (and the recognizer with it) while the finger is still down.
  struct TouchState {
    Point down;
    bool tapEligible = true;
    std::weak_ptr<DisplayObject> pressed;  // the object told of this touch's press, until it ends
    std::weak_ptr<GestureRecognizer> recognizer;
    std::weak_ptr<DisplayObject> owner;
  };
  const Attached* recognizerFor(Point p) const;
  const Attached* recognizerOf(const DisplayObject* o) const;
  // The touch's recognizer while it and its object are still there.
  static std::shared_ptr<GestureRecognizer> live(const TouchState& t);
  // The topmost object under a point that listens for presses and takes part.
  DisplayObject* presserAt(Point p) const;
  void endPress(TouchState& t, PressEvent::Phase phase, int id, Point p);
  void collect(const DisplayObject& o, Point p, bool ancestorsShown, std::vector<DisplayObject*>& out) const;

  Group& stage_;
  const ErrorBoundary& errors_;
  std::vector<Attached> attached_;
  std::map<int, TouchState> touches_;
  std::weak_ptr<DisplayObject> focus_;
  DisplayObject* focusRaw_ = nullptr;
  std::function<bool()> blocked_;
  std::function<DisplayObject*()> capture_;
};

}  // namespace nt
