#pragma once
// Mouse, trackpad and fingers as touches. A click is a tap, a drag is one
// finger, and a two-finger pinch is emulated about the pointer with the
// mouse wheel or a ctrl-drag, so every gesture works without a touch screen.
// Independent of SDL: the window code turns SDL events into these calls.
#include <cstdint>
#include <optional>

#include "framework/input.h"
#include "framework/touch_ids.h"

namespace nt::backend {

class DesktopInput {
 public:
  static constexpr int kMouseTouch = touch_ids::kMouse;
  static constexpr int kPinchA = touch_ids::kMousePinchA;
  static constexpr int kPinchB = touch_ids::kMousePinchB;
  static constexpr double kPinchHalfSpan = 40;    // content units either side of the pointer
  static constexpr double kWheelStep = 8;         // content units of spread per wheel notch
  static constexpr double kWheelIdleMs = 180;     // a wheel pinch ends after this quiet time

  explicit DesktopInput(Input& input) : input_(input) {}

  // Positions are content coordinates; `now` is the frame clock in ms.
  void mouseDown(double x, double y, bool ctrl);
  void mouseMove(double x, double y);
  void mouseUp(double x, double y);
  void wheel(double x, double y, double notches, double now);
  void fingerDown(std::int64_t finger, double x, double y);
  void fingerMove(std::int64_t finger, double x, double y);
  void fingerUp(std::int64_t finger, double x, double y);
  // Ends a wheel pinch that has gone quiet; call once per frame.
  void tick(double now);
  // How long from `now` a loop may rest before the frame whose tick ends
  // the wheel pinch under way; none with no wheel pinch. A pinch left open
  // through a rest would take the next touch into it, and no tap would be.
  std::optional<double> restMs(double now) const;
  // Lets go of what the mouse holds, without a tap (the window lost the mouse).
  void cancel();

  bool pinching() const { return mode_ == Mode::CtrlPinch || mode_ == Mode::WheelPinch; }

 private:
  enum class Mode { Idle, Mouse, CtrlPinch, WheelPinch };
  void pinchBegin(double x, double y);
  void pinchSpread(double spread);
  void pinchEnd();
  static int fingerId(std::int64_t finger) { return touch_ids::finger(finger); }

  Input& input_;
  Mode mode_ = Mode::Idle;
  double cx_ = 0, cy_ = 0;       // pinch centre
  double startY_ = 0;            // ctrl-drag reference
  double spread_ = 0;            // extra half-span of the emulated fingers
  double lastWheel_ = 0;
};

}  // namespace nt::backend
