/*
 * Turns mouse, wheel and finger calls into touches on the shared Input. mode_ allows one mouse
 * gesture at a time: a plain press is one touch, while ctrl-drag and wheel both drive two touches
 * mirrored about a fixed centre. A wheel pinch has no release event, so tick() must run to end it.
 */
#include "backend/desktop_input.h"

#include <algorithm>

namespace nt::backend {

void DesktopInput::pinchBegin(double x, double y) {
  cx_ = x;
  cy_ = y;
  spread_ = 0;
  input_.touchDown(kPinchA, cx_ - kPinchHalfSpan, cy_);
  input_.touchDown(kPinchB, cx_ + kPinchHalfSpan, cy_);
}

void DesktopInput::pinchSpread(double spread) {
  // The fingers never cross: keep a few units between them.
  spread_ = std::max(spread, 4 - kPinchHalfSpan);
  // With the half-span of 40, spread_ bottoms out at -36, so half is at least 4; two wheel notches
  // from rest give 40 + 16 = 56.
  const double half = kPinchHalfSpan + spread_;
  input_.touchMove(kPinchA, cx_ - half, cy_);
  input_.touchMove(kPinchB, cx_ + half, cy_);
}

void DesktopInput::pinchEnd() {
  const double half = kPinchHalfSpan + spread_;
  input_.touchUp(kPinchA, cx_ - half, cy_);
  input_.touchUp(kPinchB, cx_ + half, cy_);
  mode_ = Mode::Idle;
}

void DesktopInput::mouseDown(double x, double y, bool ctrl) {
  // A press closes a lingering wheel pinch first; otherwise the mode check below would drop it.
  if (mode_ == Mode::WheelPinch) pinchEnd();
  if (mode_ != Mode::Idle) return;
  if (ctrl) {
    mode_ = Mode::CtrlPinch;
    startY_ = y;
    pinchBegin(x, y);
  } else {
    mode_ = Mode::Mouse;
    input_.touchDown(kMouseTouch, x, y);
  }
}

void DesktopInput::mouseMove(double x, double y) {
  if (mode_ == Mode::Mouse) input_.touchMove(kMouseTouch, x, y);
  if (mode_ == Mode::CtrlPinch) pinchSpread(startY_ - y);  // drag up to zoom in
}

void DesktopInput::mouseUp(double x, double y) {
  if (mode_ == Mode::Mouse) {
    input_.touchUp(kMouseTouch, x, y);
    mode_ = Mode::Idle;
  } else if (mode_ == Mode::CtrlPinch) {
    pinchEnd();
  }
}

void DesktopInput::wheel(double x, double y, double notches, double now) {
  if (mode_ == Mode::Mouse || mode_ == Mode::CtrlPinch) return;
  if (mode_ == Mode::Idle) {
    mode_ = Mode::WheelPinch;
    pinchBegin(x, y);
  }
  lastWheel_ = now;
  // Builds on the clamped spread_, so reversing at the limit takes effect at once.
  pinchSpread(spread_ + notches * kWheelStep);
}

void DesktopInput::tick(double now) {
  if (mode_ == Mode::WheelPinch && now - lastWheel_ >= kWheelIdleMs) pinchEnd();
}

std::optional<double> DesktopInput::restMs(double now) const {
  if (mode_ != Mode::WheelPinch) return std::nullopt;
  // Last notch at 1000 and now 1100 leaves 80 ms; an overdue end gives 0.
  return std::max(0.0, lastWheel_ + kWheelIdleMs - now);
}

void DesktopInput::cancel() {
  if (mode_ == Mode::Mouse) input_.touchCancel(kMouseTouch);
  if (pinching()) {
    input_.touchCancel(kPinchA);
    input_.touchCancel(kPinchB);
  }
  mode_ = Mode::Idle;
}

// Fingers bypass mode_, so cancel() leaves them down.
void DesktopInput::fingerDown(std::int64_t finger, double x, double y) { input_.touchDown(fingerId(finger), x, y); }
void DesktopInput::fingerMove(std::int64_t finger, double x, double y) { input_.touchMove(fingerId(finger), x, y); }
void DesktopInput::fingerUp(std::int64_t finger, double x, double y) { input_.touchUp(fingerId(finger), x, y); }

}  // namespace nt::backend
