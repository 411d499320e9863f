#pragma once
// The HUD's "where could Jack be?" control (`hud.possible`), in the board's
// top-right corner: there to tap on the detectives' turn of a live Hidden
// Jack game, lit while the aid is on. A tap switches the aid and hands the
// choice on, to be remembered for the next game.
#include <functional>
#include <memory>

#include "framework/runtime.h"
#include "views/possible_aid.h"

namespace nt::views {

class PossibleToggle : public Group {
 public:
  PossibleToggle(Runtime& runtime, PossibleAid& aid, std::function<void(bool)> chosen);

  // Shows the control as the aid stands: offered or not, on or off.
  void update();
  void relayout();

  static constexpr double kRadius = 20;
  static constexpr double kMargin = 10;

 private:
  Runtime& runtime_;
  PossibleAid& aid_;
  std::function<void(bool)> chosen_;
  std::shared_ptr<Circle> face_, lit_;  // the control, and its light while the aid is on
};

std::shared_ptr<PossibleToggle> createPossibleToggle(Runtime& runtime, PossibleAid& aid,
                                                     std::function<void(bool)> chosen);

}  // namespace nt::views
