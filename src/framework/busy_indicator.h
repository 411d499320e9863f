#pragma once
// The busy indicator: a spinner over the whole screen while the app is busy
// (a saved game being played back to where it stopped). Touches are held
// back while it shows, so nothing can interrupt the work it stands for.
#include <memory>

#include "framework/display_object.h"

namespace nt {

class BusyIndicator {
 public:
  BusyIndicator(Group& stage, double width, double height);

  void show();
  void hide();
  bool shown() const { return shown_; }
  void step(double frameMs);  // turns the spinner

 private:
  GroupPtr view_;
  GroupPtr spinner_;
  bool shown_ = false;
};

}  // namespace nt
