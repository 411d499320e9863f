#pragma once
// The busy indicator: a spinner over the whole screen while the app is busy
// (a saved game being played back to where it stopped), with a line under
// it that may say how far the work has come. Touches are held back while it
// shows, so nothing can interrupt the work it stands for, unless the work
// offers to finish at once on a tap: then a tap anywhere does that.
#include <functional>
#include <memory>
#include <string>

#include "framework/display_object.h"
#include "framework/shapes.h"

namespace nt {

class BusyIndicator {
 public:
  BusyIndicator(Group& stage, double width, double height, std::shared_ptr<const TextMeasurer> measurer);

  void show();
  // Hides it, and forgets its caption and its tap.
  void hide();
  bool shown() const { return shown_; }
  void step(double frameMs);  // turns the spinner

  void setCaption(const std::string& text);
  const std::string& caption() const { return caption_->text(); }
  // While shown, a tap anywhere on the screen runs `finish` (once) instead
  // of being held back; none: taps are held back again.
  void onTap(std::function<void()> finish) { finish_ = std::move(finish); }
  bool takesTaps() const { return shown_ && static_cast<bool>(finish_); }
  // What takes the touches while it takes taps (nothing else does then).
  DisplayObject* tapTarget() const { return takesTaps() ? veil_.get() : nullptr; }
  // The screen changed size: the veil covers it and the spinner stays in its middle.
  void resize(double width, double height);

 private:
  GroupPtr view_;
  std::shared_ptr<Rect> veil_;
  GroupPtr spinner_;
  std::shared_ptr<Text> caption_;
  std::function<void()> finish_;
  double width_, height_;
  bool shown_ = false;
};

}  // namespace nt
