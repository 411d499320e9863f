#pragma once
// A control that acts only when a finger rests on it for a while: a bar
// fills while the finger stays, and the action runs when it is full. A
// stray tap, a quick tap, a finger that slides away, a second finger or a
// pinch start nothing, and an unfinished hold drains back at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/runtime.h"
#include "framework/shapes.h"

namespace nt::views {

class HoldButton : public Group {
 public:
  static constexpr double kHoldMs = 500;
  static constexpr double kWidth = 200;
  static constexpr double kHeight = 56;

  // `padName` names the part that takes the finger, for scripts and tests.
  HoldButton(Runtime& runtime, const std::string& padName, const std::string& label);
  ~HoldButton() override;

  void onHeld(std::function<void()> action) { held_ = std::move(action); }
  // Drops a hold under way, as when the button is hidden.
  void reset();
  bool holding() const { return fill_.has_value(); }
  // How full the bar is, 0..1.
  double filled() const { return bar_->xScale; }
  const Rect& pad() const { return *pad_; }

  void build();

 private:
  void onPress(const PressEvent& press);

  Runtime& runtime_;
  std::string padName_, label_;
  std::shared_ptr<Rect> bar_;
  std::shared_ptr<Rect> pad_;
  std::optional<TweenId> fill_;
  int touch_ = 0;  // the finger holding, while fill_ runs
  std::function<void()> held_;
};

// Made and built, ready to insert.
std::shared_ptr<HoldButton> createHoldButton(Runtime& runtime, const std::string& padName, const std::string& label);

}  // namespace nt::views
