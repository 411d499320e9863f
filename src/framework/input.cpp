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
  if (o.tapAreaContains(p)) out.push_back(const_cast<DisplayObject*>(&o));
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

bool Input::takesPart(const DisplayObject& o) const {
  if (!(o.isVisible && o.alpha > 0) && !o.isHitTestable) return false;
  const DisplayObject* p = o.parent();
  for (; p && p != &stage_; p = p->parent())
    if (!p->isVisible || p->alpha <= 0) return false;
  return p == &stage_ && stage_.isVisible && stage_.alpha > 0;
}

bool Input::tap(double x, double y) {
  const Point p{x, y};
  TapEvent ev{x, y, 1};
  bool consumed = false;
  if (DisplayObject* only = captured()) {
    if (!takesPart(*only)) return false;
    errors_.run([&] { consumed = only->dispatchTap(ev); });
    return consumed;
  }
  std::set<const DisplayObject*> offered;
  // Hold the candidates weakly: a handler may tear down what lies beneath,
  // and what it took off the stage takes no more taps.
  std::vector<std::weak_ptr<DisplayObject>> chain;
  for (DisplayObject* leaf : hitLeaves(p))
    for (DisplayObject* o = leaf; o; o = o->parent())
      if (offered.insert(o).second && o->takesTaps()) chain.push_back(o->weak_from_this());
  for (auto& w : chain) {
    auto o = w.lock();
    if (!o || !takesPart(*o)) continue;
    bool failed = true;
    errors_.run([&] {
      consumed = o->dispatchTap(ev);
      failed = false;
    });
    if (consumed || failed) break;
  }
  return consumed;
}

DisplayObject* Input::presserAt(Point p) const {
  for (DisplayObject* leaf : hitLeaves(p))
    for (DisplayObject* o = leaf; o; o = o->parent())
      if (o->takesPresses()) return takesPart(*o) ? o : nullptr;
  return nullptr;
}

void Input::endPress(TouchState& t, PressEvent::Phase phase, int id, Point p) {
  auto o = t.pressed.lock();
  t.pressed.reset();
  if (o) errors_.run([&] { o->dispatchPress({phase, id, p.x, p.y}); });
}

void Input::cancelTap(int id) {
  auto it = touches_.find(id);
  if (it != touches_.end()) it->second.tapEligible = false;
}

void Input::setFocus(DisplayObject* object) {
  focus_ = object ? object->weak_from_this() : std::weak_ptr<DisplayObject>();
  focusRaw_ = object;
}

std::shared_ptr<GestureRecognizer> Input::live(const TouchState& t) {
  if (t.owner.expired()) return nullptr;
  return t.recognizer.lock();
}

const Input::Attached* Input::recognizerOf(const DisplayObject* o) const {
  for (auto& a : attached_)
    if (a.raw == o && !a.object.expired()) return &a;
  return nullptr;
}

const Input::Attached* Input::recognizerFor(Point p) const {
  // A recognizer with touches down gets every new one: the second finger of
  // a pinch may land beside the object (on the HUD under the map's edge).
  // Until a gesture begins, such a touch still taps where it lands.
  for (auto& a : attached_)
    if (!a.object.expired() && a.recognizer->active()) return &a;
  if (DisplayObject* f = focus()) return recognizerOf(f);
  auto leaves = hitLeaves(p);
  if (leaves.empty()) return nullptr;
  for (DisplayObject* o = leaves.front(); o; o = o->parent())
    if (auto a = recognizerOf(o)) return a;
  return nullptr;
}

void Input::attachGestures(const std::shared_ptr<DisplayObject>& object, GestureHandler handler) {
  attached_.push_back({object, object.get(), std::make_shared<GestureRecognizer>(std::move(handler))});
}

void Input::forget(const DisplayObject* object) {
  if (object && focusRaw_ == object) setFocus(nullptr);
  // Touches still down on it lose their recognizer with it (they hold it weakly).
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
  std::shared_ptr<GestureRecognizer> rec;
  if (captured()) {
    touches_[id] = t;  // no gesture: only its tap counts
    return;
  }
  DisplayObject* presser = presserAt(p);
  if (presser) t.pressed = presser->weak_from_this();
  if (const Attached* a = recognizerFor(p)) {
    rec = a->recognizer;
    t.recognizer = rec;
    t.owner = a->object;
    // A touch that joins a gesture already under way never taps; one that
    // joins a resting finger taps unless a gesture begins (touchMove and
    // touchUp see to that).
    if (rec->claimed()) t.tapEligible = false;
  }
  touches_[id] = t;
  if (presser) errors_.run([&] { presser->dispatchPress({PressEvent::Phase::Down, id, p.x, p.y}); });
  if (rec) errors_.run([&] { rec->down(id, p); });
}

void Input::touchMove(int id, double x, double y) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  TouchState& t = it->second;
  if (std::abs(x - t.down.x) > kTapSlop || std::abs(y - t.down.y) > kTapSlop) t.tapEligible = false;
  if (!t.tapEligible && !t.pressed.expired()) {
    endPress(t, PressEvent::Phase::Cancelled, id, {x, y});
    it = touches_.find(id);  // the listener may have touched the table
    if (it == touches_.end()) return;
  }
  if (captured()) return;
  TouchState& held = it->second;
  if (auto rec = live(held)) {
    errors_.run([&] { rec->move(id, {x, y}); });
    if (rec->claimed()) {
      auto again = touches_.find(id);  // the handler may have touched the table
      if (again == touches_.end()) return;
      again->second.tapEligible = false;
      // Fingers taken into a pan or a pinch are no longer presses.
      std::vector<int> pressing;
      for (const auto& [other, state] : touches_)
        if (!state.pressed.expired() && state.recognizer.lock() == rec) pressing.push_back(other);
      for (int other : pressing) {
        auto o = touches_.find(other);  // a listener may have touched the table
        if (o != touches_.end())
          endPress(o->second, PressEvent::Phase::Cancelled, other, other == id ? Point{x, y} : o->second.down);
      }
    }
  }
}

void Input::touchUp(int id, double x, double y) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  TouchState t = it->second;
  touches_.erase(it);
  if (std::abs(x - t.down.x) > kTapSlop || std::abs(y - t.down.y) > kTapSlop) t.tapEligible = false;
  endPress(t, t.tapEligible ? PressEvent::Phase::Up : PressEvent::Phase::Cancelled, id, {x, y});
  if (auto rec = live(t)) {
    if (rec->claimed()) t.tapEligible = false;
    errors_.run([&] { rec->up(id, {x, y}); });
  }
  if (t.tapEligible && !isBlocked()) tap(x, y);
}

void Input::touchCancel(int id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  TouchState t = it->second;
  touches_.erase(it);
  endPress(t, PressEvent::Phase::Cancelled, id, t.down);
  if (auto rec = live(t)) errors_.run([&] { rec->up(id, t.down, true); });
}

}  // namespace nt
