#include "framework/scenes.h"

#include <stdexcept>

namespace nt {

SceneManager::~SceneManager() { teardown(); }

void SceneManager::registerScene(std::string name, SceneFactory factory) {
  factories_[std::move(name)] = std::move(factory);
}

bool SceneManager::gotoScene(const std::string& name, SceneChange change) {
  if (!factories_.count(name)) throw std::runtime_error("no scene named \"" + name + "\"");
  if (changing_) return false;
  changing_ = true;
  ScopeGuard app(clock_, kAppScope);
  const double half = change.fadeMs / 2;
  if (current_ && half > 0) {
    tweens_.to(current_->viewPtr(), {.alpha = 0.0}, {.time = half, .onComplete = [this, name, change] {
                                                        swapTo(name, change);
                                                      }});
  } else {
    // Never tear a scene down under the handler that asked to leave it.
    timers_.after(0, [this, name, change] { swapTo(name, change); });
  }
  return true;
}

void SceneManager::teardown() {
  if (!current_) return;
  input_.setFocus(nullptr);
  timers_.cancelScope(currentScope_);
  tweens_.cancelScope(currentScope_);
  auto view = current_->viewPtr();
  if (view) stage_.remove(view.get());
  current_.reset();
  currentName_.clear();
  currentScope_ = kAppScope;
  clock_.setAmbientScope(kAppScope);
}

void SceneManager::swapTo(const std::string& name, const SceneChange& change) {
  teardown();
  const double half = change.fadeMs / 2;
  currentScope_ = nextScope_++;
  currentName_ = name;
  clock_.setAmbientScope(currentScope_);
  auto view = make<Group>();
  view->name = "scene." + name;
  view->alpha = half > 0 ? 0 : 1;
  stage_.insert(0, view);
  current_ = factories_.at(name)();
  current_->view_ = view;
  {
    ScopeGuard scope(clock_, currentScope_);
    errors_.run([&] { current_->create(change.params); });
  }
  if (half > 0) {
    ScopeGuard app(clock_, kAppScope);
    tweens_.to(view, {.alpha = 1.0}, {.time = half, .onComplete = [this] { changing_ = false; }});
  } else {
    changing_ = false;
  }
}

}  // namespace nt
