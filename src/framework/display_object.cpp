/*
 * Keeps the tree of display objects and works out from it where each one lies, whether it shows
 * and what a touch hits. An object's transform takes its own box into its parent, and chaining
 * these up the parent links gives content coordinates. Groups share ownership of their children,
 * while a child points back with a plain pointer, so each change to a list also sets or clears
 * that pointer. Drawing goes down the same tree, gathering transforms and alphas on the way.
 */
#include "framework/display_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nt {

namespace {

// All four corners are needed, since under a rotation any of them can be the outermost: a 10 by 20
// box turned by 90 degrees gives bounds 20 wide and 10 high.
Bounds boundsOfQuad(const Affine& xf, double w, double h) {
  const Point pts[4] = {xf.apply({0, 0}), xf.apply({w, 0}), xf.apply({w, h}), xf.apply({0, h})};
  Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const auto& p : pts) {
    b.xMin = std::min(b.xMin, p.x);
    b.yMin = std::min(b.yMin, p.y);
    b.xMax = std::max(b.xMax, p.x);
    b.yMax = std::max(b.yMax, p.y);
  }
  return b;
}

}  // namespace

DisplayObject::~DisplayObject() = default;

// Read from right to left: the anchor is moved to the origin, then the box is scaled, turned and
// placed, so x and y say where the anchor lands. Unrotated, a width of 100 with anchorX 0.5,
// xScale 2 and x 50 spans -50 to 150.
Affine DisplayObject::localTransform() const {
  return Affine::translate(x, y) * Affine::rotateDegrees(rotation) * Affine::scale(xScale, yScale) *
         Affine::translate(-anchorX * width(), -anchorY * height());
}

Affine DisplayObject::contentTransform() const {
  Affine xf = localTransform();
  // Each ancestor goes on the left, as its transform applies after those beneath it.
  for (const Group* p = parent_; p; p = p->parent_) xf = p->localTransform() * xf;
  return xf;
}

Point DisplayObject::parentToContent(Point p) const {
  return parent_ ? parent_->contentTransform().apply(p) : p;
}

Point DisplayObject::contentToParent(Point p) const {
  return parent_ ? parent_->contentTransform().inverse().apply(p) : p;
}

Bounds DisplayObject::contentBounds() const { return boundsOfQuad(contentTransform(), width(), height()); }

void DisplayObject::removeSelf() {
  if (parent_) parent_->remove(this);
}

bool DisplayObject::dispatchTap(const TapEvent& tap) {
  // Copy: a listener may add listeners or tear the object down.
  auto listeners = tapListeners_;
  auto self = weak_from_this();
  const bool owned = !self.expired();  // an object on the stack has no owner to lose
  for (auto& l : listeners) {
    if (l(tap)) return true;
    // The listener let go of the last owner. The tap counts as taken, and the remaining listeners
    // are not run, as they may refer to what is gone.
    if (owned && self.expired()) return true;
  }
  return false;
}

// Unlike a tap, a press goes to every listener and none can claim it; only the object's
// destruction stops the round.
void DisplayObject::dispatchPress(const PressEvent& press) {
  auto listeners = pressListeners_;  // a listener may tear the object down
  auto self = weak_from_this();
  const bool owned = !self.expired();
  for (auto& l : listeners) {
    l(press);
    if (owned && self.expired()) return;
  }
}

bool DisplayObject::isShown() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->isVisible || o->alpha <= 0) return false;
  return true;
}

double DisplayObject::effectiveAlpha() const {
  double a = 1;
  for (const DisplayObject* o = this; o; o = o->parent_) a *= o->alpha;
  return a;
}

// The edges count as inside. An object with no width and no height contains nothing, not even its
// origin, but one with a single side of zero can still be hit along its line.
bool DisplayObject::containsLocal(Point p) const {
  return p.x >= 0 && p.y >= 0 && p.x <= width() && p.y <= height() && (width() > 0 || height() > 0);
}

bool DisplayObject::tapAreaContains(Point content) const {
  const Affine xf = contentTransform();
  // A scale of 0 flattens the object, and no point can be brought back into its coordinates.
  if (!xf.invertible()) return false;
  if (containsLocal(xf.inverse().apply(content))) return true;
  if (minTapSide <= 0) return false;
  const Bounds box = tapBounds();
  return content.x >= box.xMin && content.x <= box.xMax && content.y >= box.yMin && content.y <= box.yMax;
}

// Widens only the sides that are too short, about the drawn centre: with minTapSide 44, an object
// drawn 20 by 60 gets an area of 44 by 60.
Bounds DisplayObject::tapBounds() const {
  const Bounds drawn = contentBounds();
  const double halfW = std::max(minTapSide, drawn.width()) / 2, halfH = std::max(minTapSide, drawn.height()) / 2;
  const double cx = (drawn.xMin + drawn.xMax) / 2, cy = (drawn.yMin + drawn.yMax) / 2;
  return {cx - halfW, cy - halfH, cx + halfW, cy + halfH};
}

// A child that is also held elsewhere outlives the group and must not keep a pointer to it.
Group::~Group() {
  for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(DisplayObjectPtr child) { insert(children_.size(), std::move(child)); }

void Group::insert(std::size_t index, DisplayObjectPtr child) {
  if (!child) return;
  // A group inside itself, or inside one of its own children, would be a cycle.
  for (const DisplayObject* p = this; p; p = p->parent_)
    if (p == child.get()) return;
  auto keep = child;  // removing from the old parent must not free it
  if (child->parent_) child->parent_->remove(child.get());
  // Limited only after the removal, because the child may come from this same group: with A, B, C,
  // inserting A at 3 first leaves two children, so 3 becomes 2 and the order is B, C, A.
  index = std::min(index, children_.size());
  child->parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
}

bool Group::remove(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const DisplayObjectPtr& c) { return c.get() == child; });
  if (it == children_.end()) return false;
  auto keep = *it;  // lives until the end of this call
  keep->parent_ = nullptr;
  children_.erase(it);
  return true;
}

void Group::removeAll() {
  // The list is emptied first, and the children are let go at the end of the call, when each has
  // already lost its parent.
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) c->parent_ = nullptr;
}

// The end of the list is the front, as later children are drawn over earlier ones. An object that
// is not a direct child changes nothing.
void Group::toFront(DisplayObject* child) {
  auto idx = indexOf(child);
  if (!idx) return;
  // Held across the erase, which could otherwise free the child.
  auto keep = children_[*idx];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(*idx));
  children_.push_back(std::move(keep));
}

void Group::toBack(DisplayObject* child) {
  auto idx = indexOf(child);
  if (!idx) return;
  auto keep = children_[*idx];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(*idx));
  children_.insert(children_.begin(), std::move(keep));
}

std::optional<std::size_t> Group::indexOf(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return i;
  return std::nullopt;
}

// The bounds are in this group's own coordinates, and there are none when nothing visible is
// inside. A child at alpha 0 still takes room here, though it is not drawn.
std::optional<Bounds> Group::localContentBounds() const {
  std::optional<Bounds> out;
  for (const auto& c : children_) {
    // What is not drawn takes no room: a hidden layer must not stretch the
    // group (a map kept from one player's eyes would be framed by it).
    if (!c->isVisible) continue;
    Bounds b;
    // A group without a width is measured by what it holds; one that reports a width is taken at
    // its own box, whatever its children reach beyond it.
    if (auto g = dynamic_cast<const Group*>(c.get()); g && c->width() == 0) {
      auto inner = g->localContentBounds();
      if (!inner) continue;
      const Affine xf = c->localTransform();
      const Point pts[4] = {xf.apply({inner->xMin, inner->yMin}), xf.apply({inner->xMax, inner->yMin}),
                            xf.apply({inner->xMax, inner->yMax}), xf.apply({inner->xMin, inner->yMax})};
      b = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
      for (const auto& p : pts) {
        b.xMin = std::min(b.xMin, p.x); b.yMin = std::min(b.yMin, p.y);
        b.xMax = std::max(b.xMax, p.x); b.yMax = std::max(b.yMax, p.y);
      }
    } else {
      b = boundsOfQuad(c->localTransform(), c->width(), c->height());
    }
    if (!out) {
      out = b;
    } else {
      out->xMin = std::min(out->xMin, b.xMin); out->yMin = std::min(out->yMin, b.yMin);
      out->xMax = std::max(out->xMax, b.xMax); out->yMax = std::max(out->yMax, b.yMax);
    }
  }
  return out;
}

Bounds Group::contentBounds() const {
  auto local = localContentBounds();
  // An empty group still has a place: a box of no size at its origin.
  if (!local) {
    const Point p = localToContent({0, 0});
    return {p.x, p.y, p.x, p.y};
  }
  const Affine xf = contentTransform();
  const Point a = xf.apply({local->xMin, local->yMin}), b = xf.apply({local->xMax, local->yMax});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The transform and alpha passed in already include this group's own, so only each child's are
// multiplied on. Skipping a child skips everything beneath it.
void Group::draw(RenderTarget& target, const Affine& toContent, double alpha) const {
  // Copy: drawing never changes the list, but keep children alive regardless.
  for (const auto& c : children_) {
    if (!c->isVisible || c->alpha <= 0) continue;
    c->draw(target, toContent * c->localTransform(), alpha * c->alpha);
  }
}

// The container's own box, not its children's, since what reaches beyond it is clipped away.
Bounds Container::contentBounds() const { return DisplayObject::contentBounds(); }

void Container::draw(RenderTarget& target, const Affine& toContent, double alpha) const {
  // The clip is upright, so a turned container clips to the box around it. It must be popped after
  // the children, or it would also cut what is drawn next.
  target.pushClip(boundsOfQuad(toContent, w_, h_));
  Group::draw(target, toContent, alpha);
  target.popClip();
}

}  // namespace nt
