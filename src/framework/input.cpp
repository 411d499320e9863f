#include "framework/input.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace nt {

void Input::collect(const DisplayObject& o, Point p, bool ancestorsShown,
                    std::vector<DisplayObject*>& out) const {
  if (auto g = dynamic_cast<const Group*>(&o)) {
    if (!g->isVisible || g->alpha <= 0) return;  // a hidden group hides its children's taps
    if (g->width() > 0 || g->height() > 0) {
      // A sized group clips what it draws, and so what takes taps.
      const Point l = g->contentToLocal(p);
      if (l.x < 0 || l.y < 0 || l.x > g->width() || l.y > g->height()) return;
    }
    const auto& kids = g->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect(**it, p, ancestorsShown, out);
    return;
  }
  const bool own = (o.isVisible && o.alpha > 0) || o.isHitTestable;
  if (!own) return;
  const Affine xf = o.contentTransform();
  if (!xf.invertible()) return;
  if (o.containsLocal(xf.inverse().apply(p))) out.push_back(const_cast<DisplayObject*>(&o));
}

std::vector<DisplayObject*> Input::hitLeaves(Point p) const {
  std::vector<DisplayObject*> out;
  collect(stage_, p, true, out);
  return out;
}

std::vector<DisplayObject*> Input::tappableObjects() const {
  std::vector<DisplayObject*> out;
  std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
    if (!o.isVisible || (o.alpha <= 0 && !o.isHitTestable)) {
      if (dynamic_cast<const Group*>(&o)) return;
      if (!o.isHitTestable) return;
    }
    if (o.takesTaps()) out.push_back(const_cast<DisplayObject*>(&o));
    if (auto g = dynamic_cast<const Group*>(&o)) {
      if (g->alpha <= 0 || !g->isVisible) return;
      for (const auto& c : g->children()) walk(*c);
    }
  };
  walk(stage_);
  return out;
}

bool Input::tap(double x, double y) {
  const Point p{x, y};
  TapEvent ev{x, y, 1};
  bool consumed = false;
  std::set<const DisplayObject*> offered;
  // Hold every candidate alive: a handler may tear down what lies beneath.
  std::vector<std::weak_ptr<DisplayObject>> chain;
  for (DisplayObject* leaf : hitLeaves(p))
    for (DisplayObject* o = leaf; o; o = o->parent())
      if (offered.insert(o).second && o->takesTaps()) chain.push_back(o->weak_from_this());
  for (auto& w : chain) {
    auto o = w.lock();
    if (!o || !o->isShown() && !o->isHitTestable) continue;
    errors_.run([&] { consumed = o->dispatchTap(ev); });
    if (consumed) break;
  }
  return consumed;
}

GestureRecognizer* Input::recognizerOf(const DisplayObject* o) {
  for (auto& a : attached_)
    if (a.raw == o && !a.object.expired()) return a.recognizer.get();
  return nullptr;
}

GestureRecognizer* Input::recognizerFor(Point p) {
  for (auto& a : attached_)
    if (!a.object.expired() && a.recognizer->active()) return a.recognizer.get();
  if (focus_) return recognizerOf(focus_);
  auto leaves = hitLeaves(p);
  if (leaves.empty()) return nullptr;
  for (DisplayObject* o = leaves.front(); o; o = o->parent())
    if (auto r = recognizerOf(o)) return r;
  return nullptr;
}

void Input::attachGestures(const std::shared_ptr<DisplayObject>& object, GestureHandler handler) {
  attached_.push_back({object, object.get(), std::make_unique<GestureRecognizer>(std::move(handler))});
}

void Input::forget(const DisplayObject* object) {
  if (focus_ == object) focus_ = nullptr;
  for (auto& [id, t] : touches_)
    for (auto& a : attached_)
      if (a.raw == object && t.recognizer == a.recognizer.get()) t.recognizer = nullptr;
  attached_.erase(std::remove_if(attached_.begin(), attached_.end(),
                                 [&](const Attached& a) { return a.raw == object || a.object.expired(); }),
                  attached_.end());
}

void Input::touchDown(int id, double x, double y) {
  if (isBlocked()) return;
  const Point p{x, y};
  attached_.erase(std::remove_if(attached_.begin(), attached_.end(),
                                 [](const Attached& a) { return a.object.expired(); }),
                  attached_.end());
  TouchState t;
  t.down = p;
  t.recognizer = recognizerFor(p);
  // A touch that joins a gesture already under way never taps.
  if (t.recognizer && (t.recognizer->claimed() || t.recognizer->active())) t.tapEligible = false;
  touches_[id] = t;
  if (t.recognizer) errors_.run([&] { t.recognizer->down(id, p); });
}

void Input::touchMove(int id, double x, double y) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  TouchState& t = it->second;
  if (std::abs(x - t.down.x) > kTapSlop || std::abs(y - t.down.y) > kTapSlop) t.tapEligible = false;
  if (t.recognizer) {
    errors_.run([&] { t.recognizer->move(id, {x, y}); });
    if (t.recognizer && t.recognizer->claimed()) t.tapEligible = false;
  }
}

void Input::touchUp(int id, double x, double y) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  TouchState t = it->second;
  touches_.erase(it);
  if (std::abs(x - t.down.x) > kTapSlop || std::abs(y - t.down.y) > kTapSlop) t.tapEligible = false;
  if (t.recognizer) {
    if (t.recognizer->claimed()) t.tapEligible = false;
    errors_.run([&] { t.recognizer->up(id, {x, y}); });
  }
  if (t.tapEligible && !isBlocked()) tap(x, y);
}

void Input::touchCancel(int id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  TouchState t = it->second;
  touches_.erase(it);
  if (t.recognizer) errors_.run([&] { t.recognizer->up(id, t.down, true); });
}

}  // namespace nt
