#include "framework/runtime.h"

namespace nt {

Runtime::Runtime(RuntimeConfig config)
    : build_(std::move(config.build)),
      files_(std::move(config.files)),
      measurer_(std::move(config.measurer)),
      console_(std::move(config.console)),
      stage_(make<Group>()),
      timers_(clock_, errors_),
      tweens_(clock_, errors_),
      input_(*stage_, errors_),
      store_(files_),
      busy_(*stage_, build_.width, build_.height, measurer_),
      scenes_(*stage_, clock_, timers_, tweens_, input_, errors_) {
  stage_->name = "stage";
  input_.setBlocker([this] { return scenes_.changing() || (busy_.shown() && !busy_.takesTaps()); });
  input_.setCapture([this] { return busy_.tapTarget(); });
}

Runtime::~Runtime() {
  // Scenes go first, then whatever else is on the stage: views may still
  // use the services (input, tweens) while they are torn down.
  scenes_.teardown();
  stage_->removeAll();
  // What is still pending is dropped while every service is alive: what a
  // dropped callback held may reach for one as it goes.
  tweens_.cancelAll();
  timers_.cancelAll();
}

std::shared_ptr<Text> Runtime::newText(std::string text, TextStyle style) const {
  return std::make_shared<Text>(std::move(text), std::move(style), measurer_);
}

void Runtime::step() {
  clock_.advance();
  timers_.fire();
  tweens_.step();
  busy_.step(Clock::kFrameMs);
}

void Runtime::resize(double width, double height) {
  if (width == build_.width && height == build_.height) return;
  build_.width = width;
  build_.height = height;
  busy_.resize(width, height);
  scenes_.relayout();
}

void Runtime::draw(RenderTarget& target) const { stage_->draw(target, Affine{}, 1.0); }

void Runtime::leftScreen() {
  errors_.run([&] { leftScreen_.emit({}); });
}

void Runtime::systemEvent(const std::string& type) {
  if (systemHook_) errors_.run([&] { systemHook_(type); });
}

}  // namespace nt
