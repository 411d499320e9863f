#pragma once
// Scenes by name. Going to a scene fades the current one out through the
// background colour, tears it down with everything it built (its pending
// timers and tweens are dropped, so nothing of it acts afterwards), builds
// the new one by its create step and fades it in. A change asked for while
// one is under way is ignored; going to an unknown scene is an error.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/clock.h"
#include "framework/display_object.h"
#include "framework/error_boundary.h"
#include "framework/input.h"
#include "framework/timers.h"
#include "framework/tweens.h"

namespace nt {

class Scene {
 public:
  virtual ~Scene() = default;
  // Builds what the scene shows into view(); params as handed to the change.
  virtual void create(const nlohmann::json& params) = 0;
  // The screen changed size (the runtime's content area is the new one):
  // places what the scene shows for it. What the scene holds, and whatever
  // is open or under way in it, stays as it was.
  virtual void relayout() {}
  Group& view() const { return *view_; }
  const GroupPtr& viewPtr() const { return view_; }

 private:
  friend class SceneManager;
  GroupPtr view_;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

struct SceneChange {
  double fadeMs = 0;  // whole fade: half out, half in
  nlohmann::json params = nullptr;
};

class SceneManager {
 public:
  SceneManager(Group& stage, Clock& clock, Timers& timers, Tweens& tweens, Input& input,
               const ErrorBoundary& errors)
      : stage_(stage), clock_(clock), timers_(timers), tweens_(tweens), input_(input), errors_(errors) {}
  ~SceneManager();

  void registerScene(std::string name, SceneFactory factory);
  bool hasScene(const std::string& name) const { return factories_.count(name) > 0; }

  // Starts a change; false when one is already under way. Throws
  // std::runtime_error for a name no scene is registered under.
  bool gotoScene(const std::string& name, SceneChange change = {});

  // Asked before a scene is built, once the scene left has faded out: while
  // it answers false (what the scene shows is still being prepared, such as
  // a large picture decoding), the change waits on the background colour
  // and asks again the next frame.
  void setReadyCheck(std::function<bool(const std::string& scene)> check) { readyCheck_ = std::move(check); }

  bool changing() const { return changing_; }
  const std::string& currentName() const { return currentName_; }
  Scene* current() const { return current_.get(); }
  ScopeId currentScope() const { return currentScope_; }

  // Has the current scene lay itself out for the screen's new size; a scene
  // built later is built for that size.
  void relayout();

  // Tears the current scene down at once (at app exit and in tests); a
  // change under way is called off.
  void teardown();

 private:
  void swapTo(const std::string& name, const SceneChange& change);
  void teardownCurrent();

  Group& stage_;
  Clock& clock_;
  Timers& timers_;
  Tweens& tweens_;
  Input& input_;
  const ErrorBoundary& errors_;
  std::map<std::string, SceneFactory> factories_;
  std::unique_ptr<Scene> current_;
  std::string currentName_;
  ScopeId currentScope_ = kAppScope;
  ScopeId nextScope_ = 1;
  bool changing_ = false;
  TweenId changeTween_ = 0;  // the fade of the change under way, if any
  TimerId changeTimer_ = 0;
  std::function<bool(const std::string&)> readyCheck_;
};

}  // namespace nt
