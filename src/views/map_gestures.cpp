#include "views/map_gestures.h"

#include <algorithm>
#include <cmath>

namespace nt::views {

namespace {
bool isFinal(const std::string& phase) { return phase != "began" && phase != "changed"; }
}  // namespace

MapGestures::MapGestures(Runtime& runtime, Group& map) : runtime_(runtime), map_(map) {}

double MapGestures::screenWidth() const { return runtime_.build().width; }
double MapGestures::screenHeight() const { return runtime_.build().height; }
double MapGestures::viewportHeight() const { return screenHeight() - kHudStrip; }

MapGestures::ContentSize MapGestures::contentSize() const {
  // Everything in the group counts, markers included, measured from the
  // group's origin (the board's top-left corner), which is the point the
  // clamp positions. The markers parked left of the board reach about 130
  // units past that corner; counting them into the width would let the
  // board's right edge stop some 65 points inside the screen at scale 0.5
  // (and its bottom edge 4 points above the HUD's strip), showing bare
  // background there.
  const auto bounds = map_.localContentBounds();
  if (!bounds) return {};
  return {std::max(0.0, bounds->xMax), std::max(0.0, bounds->yMax)};
}

bool MapGestures::scaleAllowed(double s) const {
  const auto size = contentSize();
  const double w = screenWidth(), hv = viewportHeight();
  const double wd = size.width * s, hd = size.height * s;
  return w <= wd && wd <= kMaxZoom * w && hv <= hd && hd <= kMaxZoom * hv;
}

Point MapGestures::clamp(Point p) const {
  const auto size = contentSize();
  const double wd = size.width * map_.xScale, hd = size.height * map_.yScale;
  const double w = screenWidth(), hv = viewportHeight();
  p.x = std::min(p.x, 0.0);
  p.x = wd < w ? 0.0 : std::max(p.x, w - wd);
  p.y = std::min(p.y, 0.0);
  // Shorter than the viewport, this bound is positive and wins: the bottom
  // edge then sits on the viewport's bottom edge.
  p.y = std::max(p.y, hv - hd);
  return p;
}

void MapGestures::setScale(double s) { map_.xScale = map_.yScale = s; }

void MapGestures::takeFocus() { runtime_.input().setFocus(&map_); }

void MapGestures::giveFocusBack() {
  if (runtime_.input().focus() == &map_) runtime_.input().setFocus(nullptr);
}

void MapGestures::stopGlide() {
  // The finger wins over a glide still under way.
  if (glide_) runtime_.tweens().cancel(*glide_);
  glide_.reset();
}

void MapGestures::onGesture(const GestureReport& report) {
  if (report.id == "pinch") onPinch(report);
  else if (report.id == "pan") onPan(report);
}

void MapGestures::onPinch(const GestureReport& r) {
  const double proposed = pinchStartScale_ * r.scale;
  if (r.phase == "began") {
    stopGlide();
    pinchStartScale_ = map_.xScale;
    if (scaleAllowed(pinchStartScale_ * r.scale)) setScale(pinchStartScale_ * r.scale);
    takeFocus();
  } else if (r.phase == "changed") {
    if (!scaleAllowed(proposed)) return;  // never applied, never snapped to the limit
    const Point fingers{r.x, r.y};
    const Point onBoard = map_.contentToLocal(fingers);
    setScale(proposed);
    const Point nowAt = map_.localToContent(onBoard);
    // Move by the difference, in the frame the group's position lives in.
    const Point want = map_.contentToParent(fingers), have = map_.contentToParent(nowAt);
    const Point next = clamp({map_.x + want.x - have.x, map_.y + want.y - have.y});
    map_.x = next.x;
    map_.y = next.y;
  } else if (isFinal(r.phase)) {
    if (scaleAllowed(proposed)) setScale(proposed);
    giveFocusBack();
  }
}

void MapGestures::onPan(const GestureReport& r) {
  if (r.phase == "began") {
    stopGlide();
    panStart_ = {map_.x, map_.y};
    takeFocus();
  } else if (r.phase == "changed") {
    const Point next = clamp({panStart_.x + r.x - r.xStart, panStart_.y + r.y - r.yStart});
    map_.x = next.x;
    map_.y = next.y;
  } else if (isFinal(r.phase)) {
    giveFocusBack();
  }
}

void MapGestures::focusOn(const DisplayObject& marker) {
  const Point m = map_.localToContent({marker.x, marker.y});
  const Point target = clamp({map_.x + screenWidth() / 2 - m.x, map_.y + screenHeight() / 2 - m.y});
  const double ms = std::max(std::abs(map_.x - target.x), std::abs(map_.y - target.y));
  stopGlide();
  TweenTo to;
  to.x = target.x;
  to.y = target.y;
  TweenOptions options;
  options.time = ms;
  glide_ = runtime_.tweens().to(map_.shared_from_this(), to, std::move(options));
}

void MapGestures::jumpTo(Point position, double scale) {
  stopGlide();
  setScale(scale);
  const Point p = clamp(position);
  map_.x = p.x;
  map_.y = p.y;
}

}  // namespace nt::views
