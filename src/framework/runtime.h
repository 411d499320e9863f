#pragma once
// The framework's services for one run of the app: the frame clock, timers,
// tweens, touch input and the back key's actions, the stage with its scenes,
// files, the JSON store, the console and the busy indicator. Everything above the backend is handed this
// one object; nothing of it is global.
#include <functional>
#include <memory>
#include <string>

#include "framework/back_actions.h"
#include "framework/busy_indicator.h"
#include "framework/clock.h"
#include "framework/console.h"
#include "framework/display_object.h"
#include "framework/error_boundary.h"
#include "framework/files.h"
#include "framework/input.h"
#include "framework/json_store.h"
#include "framework/scenes.h"
#include "framework/shapes.h"
#include "framework/signal.h"
#include "framework/timers.h"
#include "framework/traced_event.h"
#include "framework/tweens.h"
#include "settings/build_settings.h"

namespace nt {

struct RuntimeConfig {
  settings::BuildSettings build;
  Files files{"", ""};
  std::shared_ptr<const TextMeasurer> measurer = std::make_shared<EstimatingTextMeasurer>();
  Console console;
};

class Runtime {
 public:
  explicit Runtime(RuntimeConfig config);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  const settings::BuildSettings& build() const { return build_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Timers& timers() { return timers_; }
  const Timers& timers() const { return timers_; }
  Tweens& tweens() { return tweens_; }
  const Tweens& tweens() const { return tweens_; }
  Input& input() { return input_; }
  BackActions& backActions() { return backActions_; }
  SceneManager& scenes() { return scenes_; }
  Group& stage() { return *stage_; }
  const Files& files() const { return files_; }
  JsonStore& store() { return store_; }
  const Console& console() const { return console_; }
  Console& console() { return console_; }
  BusyIndicator& busy() { return busy_; }
  const BusyIndicator& busy() const { return busy_; }
  ErrorBoundary& errors() { return errors_; }
  const std::shared_ptr<const TextMeasurer>& measurer() const { return measurer_; }

  // A text measured as the renderer will draw it.
  std::shared_ptr<Text> newText(std::string text, TextStyle style) const;

  // The screen changed size: the content area becomes width x height and
  // the current scene lays out again what it shows (nothing else of it changes).
  void resize(double width, double height);

  // One frame: the clock advances by 1000/60 ms, then timers fire and tweens step.
  void step();
  void draw(RenderTarget& target) const;

  // Start-up's display defaults.
  Colour backgroundColour{0, 0, 0, 1};
  bool statusBarHidden = false;

  // The app has left the players' sight (minimised, its page hidden, sent
  // to the background): whoever picks the device up next may see what it
  // showed, so what is private is put away at once. The backend says so
  // through leftScreen().
  struct LeftScreen {};
  [[nodiscard]] Connection onLeftScreen(std::function<void(const LeftScreen&)> handler) {
    return leftScreen_.connect(std::move(handler));
  }
  void leftScreen();

  // System events ("applicationExit", ...) go to the installed hook.
  void setSystemEventHook(std::function<void(const std::string& type)> hook) { systemHook_ = std::move(hook); }
  void systemEvent(const std::string& type);

  // An observer of the game controller's events (the --events log); the
  // controller reports every event it dispatches.
  void setEventTrace(std::function<void(const Event&)> trace) { trace_ = std::move(trace); }
  bool tracing() const { return static_cast<bool>(trace_); }
  void traceEvent(const Event& event) const {
    if (trace_) trace_(event);
  }

 private:
  settings::BuildSettings build_;
  Files files_;
  std::shared_ptr<const TextMeasurer> measurer_;
  Console console_;
  Clock clock_;
  ErrorBoundary errors_;
  BackActions backActions_;  // before the stage: the views on it hold entries
  GroupPtr stage_;
  Timers timers_;
  Tweens tweens_;
  Input input_;
  JsonStore store_;
  BusyIndicator busy_;
  SceneManager scenes_;
  std::function<void(const std::string&)> systemHook_;
  Signal<LeftScreen> leftScreen_;
  std::function<void(const Event&)> trace_;
};

}  // namespace nt
