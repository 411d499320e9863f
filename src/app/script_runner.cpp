/*
 * Plays a parsed script against the running app by feeding touches to its input, one tick at a
 * time. Each tick steps the current command; stepCommand says whether it is done, and `phase_`,
 * `startedAt_`, `from_` and `to_` carry a gesture from tick to tick. Times are read from the
 * runtime's clock, so a gesture follows game time. Names are looked up among the objects that take
 * taps when their command runs, and the same list feeds the dump. The first failure stops the
 * script for good.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "framework/touch_ids.h"
#include "game/controller.h"
#include "pages/board_scene.h"
#include "views/hud_layout.h"

namespace nt::app {

namespace {

// A pinch holds two fingers down at once, so each needs an id of its own.
constexpr int kScriptTouch = touch_ids::kScript;
constexpr int kPinchA = touch_ids::kScriptPinchA;
constexpr int kPinchB = touch_ids::kScriptPinchB;
constexpr double kRevealMs = 300;
// The map's viewport leaves the HUD's strip at the bottom.
constexpr double kHudStrip = views::HudLayout::kStripHeight;

nlohmann::json rectJson(double x, double y, double w, double h) {
  return {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
}

// The words of the shown object of that name: the HUD's reason for a
// refused tap takes no taps, so the list of what takes taps leaves it out.
const Text* shownText(const DisplayObject& o, const std::string& name) {
  // Returning before the children are searched means a hidden group hides all that is in it.
  if (!o.isVisible || o.alpha <= 0) return nullptr;
  // A match that is not a Text gives null, and its own children are not searched.
  if (o.name == name) return dynamic_cast<const Text*>(&o);
  if (const auto* g = dynamic_cast<const Group*>(&o))
    for (const auto& c : g->children())
      if (const Text* t = shownText(*c, name)) return t;
  return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, std::vector<ScriptCommand> commands, ScriptHooks hooks)
    : rt_(runtime), commands_(std::move(commands)), hooks_(std::move(hooks)) {}

DisplayObject* ScriptRunner::findTappable(Runtime& runtime, const std::string& name) {
  // The object itself by name, else the tappable part of a named piece (a
  // marker's hit circle, a button's tap area). Later in drawing order lies on top.
  DisplayObject* own = nullptr;
  DisplayObject* part = nullptr;
  for (DisplayObject* o : runtime.input().tappableObjects()) {
    if (o->name == name) own = o;
    else if (o->parent() && o->parent()->name == name) part = o;
  }
  // An object's own name wins over a parent's, even when the part lies on top.
  return own ? own : part;
}

nlohmann::json ScriptRunner::dumpTappables(Runtime& runtime, const std::function<Point(Point)>& toWindow) {
  nlohmann::json list = nlohmann::json::array();
  for (DisplayObject* o : runtime.input().tappableObjects()) {
    const Bounds b = o->contentBounds();
    nlohmann::json entry = {{"name", o->name},
                            {"piece", o->parent() ? o->parent()->name : ""},
                            {"opacity", o->effectiveAlpha()},
                            {"content", rectJson(b.xMin, b.yMin, b.width(), b.height())}};
    const Bounds t = o->tapBounds();
    entry["tap"] = {{"content", rectJson(t.xMin, t.yMin, t.width(), t.height())}};
    if (toWindow) {
      // Only two opposite corners are converted and the size is their difference, so the window
      // rectangle is right as long as `toWindow` moves and scales without turning.
      const Point a = toWindow({b.xMin, b.yMin}), c = toWindow({b.xMax, b.yMax});
      entry["window"] = rectJson(a.x, a.y, c.x - a.x, c.y - a.y);
      const Point ta = toWindow({t.xMin, t.yMin}), tc = toWindow({t.xMax, t.yMax});
      entry["tap"]["window"] = rectJson(ta.x, ta.y, tc.x - ta.x, tc.y - ta.y);
    }
    list.push_back(std::move(entry));
  }
  nlohmann::json out = {{"frame", runtime.clock().frame()}, {"time", runtime.clock().now()}, {"objects", list}};
  Scene* scene = runtime.scenes().current();
  const game::Controller* game = pages::boardController(scene);
  // Null both without a game and in a replay, so a mode in the dump means a game is being played.
  out["mode"] = game && !game->isReplay() ? nlohmann::json(std::string(game::modeName(game->mode()))) : nullptr;
  const auto cover = pages::boardCover(scene);
  out["cover"] = cover ? nlohmann::json(*cover) : nullptr;
  const Text* reason = shownText(runtime.stage(), "hud.reasonText");
  out["reason"] = reason ? nlohmann::json(reason->text()) : nullptr;
  // The aid's sets while it shows; in the replay, where everything is
  // shown, Jack's true position beside them.
  if (const auto aid = pages::boardAid(scene)) {
    auto ids = [](const game::SpotSet& set) {
      nlohmann::json list = nlohmann::json::array();
      set.forEach([&](int spot) { list.push_back(spot); });
      return list;
    };
    out["possibleLocations"] = ids(aid->locations);
    out["possibleHideouts"] = ids(aid->hideouts);
    if (game && game->isReplay()) out["jackPosition"] = game->jackPosition();
  }
  return out;
}

// Returns true because a failed command counts as done in stepCommand, which lets callers write
// `return fail(...)`. Where false means failure, they return `!fail(...)`. tick() looks at
// `failed_` before it looks at the result.
bool ScriptRunner::fail(const ScriptCommand& c, const std::string& message) {
  error_ = "script line " + std::to_string(c.line) + ": " + message;
  failed_ = true;
  return true;
}

// Gives the point to touch for tap and hold, in content units. False means the failure is already
// recorded.
bool ScriptRunner::resolveTapPoint(const ScriptCommand& c, Point& p) {
  if (c.kind == ScriptCommand::Kind::Tap) {
    p = {c.numbers[0], c.numbers[1]};
    return true;
  }
  DisplayObject* o = findTappable(rt_, c.name);
  if (!o) return !fail(c, "nothing visible takes taps under the name \"" + c.name + "\"");
  // The centre of the part on screen: some tap areas reach past the screen's edge.
  Bounds b = o->contentBounds();
  // Clipping comes before the centre is taken: an area from -80 to 60 has its middle at -10, off
  // the screen, but clipped to 0 to 60 it is touched at 30.
  b.xMin = std::max(b.xMin, 0.0);
  b.yMin = std::max(b.yMin, 0.0);
  b.xMax = std::min(b.xMax, rt_.build().width);
  b.yMax = std::min(b.yMax, rt_.build().height);
  // Wholly off the screen it is not visible: a tap would land on something else.
  if (b.xMin >= b.xMax || b.yMin >= b.yMax)
    return !fail(c, "\"" + c.name + "\" is not on screen (reveal it first)");
  p = {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  // The offset is added after clipping and is not clipped itself. A hold keeps its time in
  // `numbers`, which must not be taken for an offset.
  if (c.kind == ScriptCommand::Kind::TapName && c.numbers.size() == 2) {
    p.x += c.numbers[0];
    p.y += c.numbers[1];
  }
  return true;
}

bool ScriptRunner::startReveal(const ScriptCommand& c, bool& dragNeeded) {
  DisplayObject* o = findTappable(rt_, c.name);
  if (!o) return !fail(c, "nothing visible takes taps under the name \"" + c.name + "\"");
  const double w = rt_.build().width, hv = rt_.build().height - kHudStrip;
  const Bounds b = o->contentBounds();
  const Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  // A real one-finger drag from the middle of the viewport moves the map by its length.
  from_ = {w / 2, hv / 2};
  // The finger travels as far as the object's centre is from the viewport's middle. In a viewport
  // 1000 wide, a centre at 900 gives a drag from 500 to 100, which carries the object 400 to the
  // left.
  to_ = {from_.x + (w / 2 - centre.x), from_.y + (hv / 2 - centre.y)};
  // A drag no longer than a tap's slop starts no pan: it would end as a tap
  // on whatever lies in the middle, a move the script never asked for.
  dragNeeded = std::abs(to_.x - from_.x) > Input::kTapSlop || std::abs(to_.y - from_.y) > Input::kTapSlop;
  return true;
}

// Looks the object up again, since its bounds have changed with the map. It need not be centred,
// only wholly inside the viewport above the HUD's strip, so one near the map's edge can still
// pass.
bool ScriptRunner::finishReveal(const ScriptCommand& c) {
  DisplayObject* o = findTappable(rt_, c.name);
  const Bounds b = o ? o->contentBounds() : Bounds{};
  const double w = rt_.build().width, hv = rt_.build().height - kHudStrip;
  if (!o || b.xMin < 0 || b.yMin < 0 || b.xMax > w || b.yMax > hv)
    return fail(c, "\"" + c.name + "\" is still not wholly on screen");
  return true;
}

// Does one tick's part of a command and returns true when it is over, failed or not. `phase_` must
// be 0 at the first call; tick() resets it between commands.
bool ScriptRunner::stepCommand(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  Input& in = rt_.input();
  const double now = rt_.clock().now();
  switch (c.kind) {
    case K::Tap:
    case K::TapName:
    case K::Hold: {
      if (phase_ == 0) {
        if (!resolveTapPoint(c, from_)) return true;
        // The finger goes down in one tick and up in a later one, so even a plain tap lasts across
        // two ticks.
        in.touchDown(kScriptTouch, from_.x, from_.y);
        startedAt_ = now;
        phase_ = 1;
        return false;
      }
      // The small allowance keeps rounding in the summed clock time from costing one more tick.
      if (c.kind == K::Hold && now - startedAt_ < c.numbers[0] - 1e-6) return false;
      in.touchUp(kScriptTouch, from_.x, from_.y);
      return true;
    }
    case K::Drag:
    case K::Reveal: {
      const double duration = c.kind == K::Drag ? c.numbers[4] : kRevealMs;
      if (phase_ == 0) {
        if (c.kind == K::Drag) {
          from_ = {c.numbers[0], c.numbers[1]};
          to_ = {c.numbers[2], c.numbers[3]};
        } else {
          bool dragNeeded = true;
          if (!startReveal(c, dragNeeded)) return true;
          if (!dragNeeded) return finishReveal(c);
        }
        startedAt_ = now;
        in.touchDown(kScriptTouch, from_.x, from_.y);
        phase_ = 1;
        return false;
      }
      // The share of the way covered, from 0 to 1: 150 ms into a 300 ms drag it is 0.5. A duration
      // of 0 or less, which the parser lets through for a drag, goes straight to the end and
      // avoids dividing by zero.
      const double t = duration <= 0 ? 1 : std::min(1.0, (now - startedAt_) / duration);
      const Point p{from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t};
      in.touchMove(kScriptTouch, p.x, p.y);
      if (t < 1) return false;
      // The finger stays at the end point for one more tick before it lifts, so it is at rest when
      // it is released.
      if (phase_ == 1) {
        phase_ = 2;
        return false;
      }
      in.touchUp(kScriptTouch, to_.x, to_.y);
      return c.kind == K::Reveal ? finishReveal(c) : true;
    }
    case K::Pinch: {
      const double cx = c.numbers[0], cy = c.numbers[1], d0 = c.numbers[2], d1 = c.numbers[3];
      const double duration = c.numbers[4];
      if (phase_ == 0) {
        startedAt_ = now;
        in.touchDown(kPinchA, cx - d0 / 2, cy);
        in.touchDown(kPinchB, cx + d0 / 2, cy);
        phase_ = 1;
        return false;
      }
      const double t = duration <= 0 ? 1 : std::min(1.0, (now - startedAt_) / duration);
      // The fingers sit half of `d` to each side of the centre: from 100 to 200, halfway through,
      // `d` is 150 and each is 75 away.
      const double d = d0 + (d1 - d0) * t;
      in.touchMove(kPinchA, cx - d / 2, cy);
      in.touchMove(kPinchB, cx + d / 2, cy);
      if (t < 1) return false;
      if (phase_ == 1) {
        phase_ = 2;
        return false;
      }
      in.touchUp(kPinchA, cx - d1 / 2, cy);
      in.touchUp(kPinchB, cx + d1 / 2, cy);
      return true;
    }
    case K::Wait:
      if (phase_ == 0) {
        startedAt_ = now;
        phase_ = 1;
      }
      // Tested in the tick that starts the wait as well, so `wait 0` is over at once.
      return now - startedAt_ >= c.numbers[0] - 1e-6;
    case K::Shot: {
      std::string err;
      if (!hooks_.screenshot || !hooks_.screenshot(c.path, err)) return fail(c, "cannot write " + c.path + ": " + err);
      return true;
    }
    case K::Dump: {
      std::ofstream out(c.path);
      auto dump = dumpTappables(rt_, hooks_.toWindow);
      if (hooks_.framesDrawn) dump["framesDrawn"] = hooks_.framesDrawn();
      if (hooks_.renderer) dump["renderer"] = hooks_.renderer();
      out << dump.dump(2) << '\n';
      // A file that did not open leaves the stream failed through the writes, so this one check
      // reports that too.
      if (!out) return fail(c, "cannot write " + c.path);
      return true;
    }
    case K::Quit:
      return true;
  }
  return true;
}

// How long the script needs no tick, in milliseconds. Only a wait under way gives more than 0: one
// of 2000 begun at 500 leaves 1000 when the clock reads 1500.
double ScriptRunner::restMs() const {
  if (failed_ || index_ >= commands_.size()) return 0;
  const ScriptCommand& c = commands_[index_];
  // Before its first tick a wait has not set `startedAt_`, which still holds an earlier command's
  // time.
  if (c.kind != ScriptCommand::Kind::Wait || phase_ == 0) return 0;
  return std::max(0.0, startedAt_ + c.numbers[0] - rt_.clock().now());
}

ScriptRunner::Status ScriptRunner::tick() {
  if (failed_) return Status::Failed;
  // Instant commands (shot, dump, a finished wait) run in the same frame as the next one.
  for (int guard = 0; guard < 64 && index_ < commands_.size(); ++guard) {
    const ScriptCommand& c = commands_[index_];
    // `index_` stays on quit, so further ticks give the same answer.
    if (c.kind == ScriptCommand::Kind::Quit) return Status::Quit;
    // Only these two let the loop go on to the next command in this tick, at most 64 times; any
    // other command ends the tick when it is done.
    const bool instant = c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Dump;
    const bool done = stepCommand(c);
    if (failed_) return Status::Failed;
    if (!done) return Status::Running;
    ++index_;
    phase_ = 0;
    if (!instant) return Status::Running;
  }
  // A script that ends in a shot or dump finishes in that same tick; after another last command,
  // the next tick reports it.
  return index_ >= commands_.size() ? Status::Finished : Status::Running;
}

}  // namespace nt::app
