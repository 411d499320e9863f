/*
 * Turns raw touches into pan and pinch reports with a small state machine: Idle until a threshold
 * is passed, then Pan or Pinch, then Spent until the last finger lifts. The table of touches holds
 * where each finger went down and where it is now, and centre, distance and scale are computed
 * from it. The pinch pair is chosen only while Idle with exactly two fingers down. Handlers are
 * called as the last step of down(), move() and up().
 */
#include "framework/gestures.h"

#include <cmath>
#include <optional>
#include <tuple>

namespace nt {

// Needs at least two touches. The map is ordered by id, so fingers 7 and 3 give {3, 7} whichever
// landed first.
std::pair<int, int> GestureRecognizer::pair() const {
  auto it = touches_.begin();
  const int a = it->first;
  ++it;
  return {a, it->first};
}

bool GestureRecognizer::pinchPairDown() const {
  return pinchA_ != kNoTouch && pinchA_ != pinchB_ && touches_.count(pinchA_) && touches_.count(pinchB_);
}

// Both pinch fingers must be in the table: at() throws for one that has lifted.
double GestureRecognizer::distance() const {
  const Point p = touches_.at(pinchA_).now, q = touches_.at(pinchB_).now;
  return std::hypot(p.x - q.x, p.y - q.y);
}

Point GestureRecognizer::centre() const {
  if (pinchPairDown()) {
    const Point p = touches_.at(pinchA_).now, q = touches_.at(pinchB_).now;
    return {(p.x + q.x) / 2, (p.y + q.y) / 2};
  }
  Point c;
  for (const auto& [id, t] : touches_) {
    c.x += t.now.x;
    c.y += t.now.y;
  }
  // With no touches this would divide zero by zero, so build() asks for a centre only when a
  // finger is down.
  const double n = static_cast<double>(touches_.size());
  return {c.x / n, c.y / n};
}

GestureReport GestureRecognizer::build(const char* id, const char* phase) const {
  GestureReport r;
  r.id = id;
  r.phase = phase;
  if (!touches_.empty()) {
    const Point c = centre();
    r.x = c.x;
    r.y = c.y;
  }
  // A pan reports its own finger instead of the centre, so a second finger landing does not make
  // the final position jump.
  if (state_ == State::Pan && touches_.count(panTouch_)) {
    r.x = touches_.at(panTouch_).now.x;
    r.y = touches_.at(panTouch_).now.y;
    r.xStart = touches_.at(panTouch_).start.x;
    r.yStart = touches_.at(panTouch_).start.y;
  }
  // Fingers 100 apart at the start and 150 apart now give a scale of 1.5.
  if (pinchPairDown() && pinchStartDistance_ > 0) r.scale = distance() / pinchStartDistance_;
  return r;
}

void GestureRecognizer::send(const GestureReport& r) const {
  if (handler_) handler_(r);
}

void GestureRecognizer::down(int id, Point p) {
  if (state_ == State::Pan) {
    // A second finger ends the pan; nothing more until all touches lift.
    touches_[id] = {p, p};
    // Built while the state is still Pan, because build() uses the pan finger only in that state.
    const GestureReport r = build("pan", "ended");
    state_ = State::Spent;
    send(r);
    return;
  }
  touches_[id] = {p, p};
  // The pinch is these two fingers; a third one later changes nothing.
  if (state_ == State::Idle && touches_.size() == 2) {
    std::tie(pinchA_, pinchB_) = pair();
    pinchStartDistance_ = distance();
  }
}

void GestureRecognizer::move(int id, Point p) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  it->second.now = p;
  switch (state_) {
    case State::Idle:
      if (touches_.size() == 1) {
        const Point s = it->second.start;
        // Each axis is tested alone and must exceed the threshold: from (0, 0), a move to (10, 10)
        // starts nothing, one to (11, 0) does.
        if (std::abs(p.x - s.x) > kPanThreshold || std::abs(p.y - s.y) > kPanThreshold) {
          state_ = State::Pan;
          panTouch_ = id;
          report("pan", "began");
        }
      } else if (touches_.size() == 2 && pinchPairDown() && pinchStartDistance_ > 0) {
        // Closing counts like spreading: from 100 apart, both 94 and 106 begin a pinch, while 105
        // does not.
        if (std::abs(distance() - pinchStartDistance_) > kPinchThreshold) {
          // The scale is measured from here on, so the map does not jump by
          // the threshold's worth as the pinch begins: it reports 1 now.
          pinchStartDistance_ = distance();
          state_ = State::Pinch;
          report("pinch", "began");
        }
      }
      break;
    case State::Pan:
      if (id == panTouch_) report("pan", "changed");
      break;
    case State::Pinch:
      if ((id == pinchA_ || id == pinchB_) && pinchPairDown()) report("pinch", "changed");
      break;
    case State::Spent:
      break;
  }
}

void GestureRecognizer::up(int id, Point p, bool cancelled) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // Stored before the report is built, so the last report carries the point of lifting.
  it->second.now = p;
  std::optional<GestureReport> last;
  if (state_ == State::Pan && id == panTouch_) {
    last = build("pan", cancelled ? "cancelled" : "ended");
    // If this was the last finger, the empty-table branch below turns Spent straight back into
    // Idle.
    state_ = State::Spent;
  } else if (state_ == State::Pinch && (id == pinchA_ || id == pinchB_)) {
    last = build("pinch", cancelled ? "cancelled" : "ended");
    state_ = State::Spent;
  }
  touches_.erase(id);
  if (touches_.empty()) {
    state_ = State::Idle;
    pinchStartDistance_ = 0;
    pinchA_ = pinchB_ = kNoTouch;
    panTouch_ = kNoTouch;
  } else if (state_ == State::Idle && touches_.size() != 2) {
    pinchStartDistance_ = 0;
    pinchA_ = pinchB_ = kNoTouch;
  } else if (state_ == State::Idle) {
    // Back to two fingers before any gesture: these two are the pinch.
    std::tie(pinchA_, pinchB_) = pair();
    // Measured from where the fingers are now, not from where they went down.
    pinchStartDistance_ = distance();
  }
  if (last) send(*last);
}

}  // namespace nt
