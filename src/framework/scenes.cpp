/*
 * Replaces the scene on the stage, one change at a time. gotoScene raises changing_ and leaves the
 * rest to swapTo, which runs after the fade-out or from a timer, tears the old scene down and
 * builds the new one under its own scope. The fades and timers of the change itself are made in
 * the app scope, so that cancelling the old scene's scope does not cancel the change.
 */
#include "framework/scenes.h"

#include <stdexcept>

namespace nt {

SceneManager::~SceneManager() { teardown(); }

void SceneManager::registerScene(std::string name, SceneFactory factory) {
  factories_[std::move(name)] = std::move(factory);
}

bool SceneManager::gotoScene(const std::string& name, SceneChange change) {
  // Checked before changing_, so an unknown name throws even during a change.
  if (!factories_.count(name)) throw std::runtime_error("no scene named \"" + name + "\"");
  if (changing_) return false;
  changing_ = true;
  ScopeGuard app(clock_, kAppScope);
  // With fadeMs 400, the old scene takes 200 ms to fade out and the new one 200 ms to fade in.
  // With no current scene the first half is skipped.
  const double half = change.fadeMs / 2;
  if (current_ && half > 0) {
    changeTween_ = tweens_.to(current_->viewPtr(), {.alpha = 0.0}, {.time = half, .onComplete = [this, name, change] {
                                                                      swapTo(name, change);
                                                                    }});
  } else {
    // Never tear a scene down under the handler that asked to leave it.
    changeTimer_ = timers_.after(0, [this, name, change] { swapTo(name, change); });
  }
  return true;
}

void SceneManager::relayout() {
  if (current_) errors_.run([&] { current_->relayout(); });
}

void SceneManager::teardown() {
  // A swapTo left pending would build a scene after the teardown.
  tweens_.cancel(changeTween_);
  timers_.cancel(changeTimer_);
  changeTween_ = changeTimer_ = 0;
  changing_ = false;
  teardownCurrent();
}

void SceneManager::teardownCurrent() {
  if (!current_) return;
  input_.setFocus(nullptr);
  timers_.cancelScope(currentScope_);
  tweens_.cancelScope(currentScope_);
  // Holds the group until this returns, so it outlives the scene object and is let go only once
  // the app scope is back.
  auto view = current_->viewPtr();
  if (view) stage_.remove(view.get());
  current_.reset();
  currentName_.clear();
  currentScope_ = kAppScope;
  clock_.setAmbientScope(kAppScope);
}

void SceneManager::swapTo(const std::string& name, const SceneChange& change) {
  changeTween_ = changeTimer_ = 0;
  if (readyCheck_ && !readyCheck_(name)) {
    ScopeGuard app(clock_, kAppScope);
    // changing_ stays true through the wait, so further changes are refused.
    changeTimer_ = timers_.after(0, [this, name, change] { swapTo(name, change); });
    return;
  }
  teardownCurrent();
  const double half = change.fadeMs / 2;
  // Each build takes a new number, so cancelling one scene's scope cannot reach a later scene's
  // timers.
  currentScope_ = nextScope_++;
  clock_.setAmbientScope(currentScope_);
  std::unique_ptr<Scene> scene;
  {
    ScopeGuard scope(clock_, currentScope_);
    errors_.run([&] { scene = factories_.at(name)(); });
  }
  if (!scene) {
    // Nothing to show: the app stays on the bare stage and takes touches again.
    currentScope_ = kAppScope;
    clock_.setAmbientScope(kAppScope);
    changing_ = false;
    return;
  }
  auto view = make<Group>();
  view->name = "scene." + name;
  view->alpha = half > 0 ? 0 : 1;
  stage_.insert(0, view);
  // Set before create, which builds into view() and may look up the current scene. A gotoScene
  // from within create returns false, as changing_ is still true.
  current_ = std::move(scene);
  currentName_ = name;
  current_->view_ = view;
  {
    ScopeGuard scope(clock_, currentScope_);
    errors_.run([&] { current_->create(change.params); });
  }
  if (half > 0) {
    ScopeGuard app(clock_, kAppScope);
    changeTween_ = tweens_.to(view, {.alpha = 1.0}, {.time = half, .onComplete = [this] {
                                                       changeTween_ = 0;
                                                       changing_ = false;
                                                     }});
  } else {
    changing_ = false;
  }
}

}  // namespace nt
