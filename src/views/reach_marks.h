#pragma once
// "Where can this piece go?": rings on the crossings the selected detective
// can reach this turn and on the locations it may search, and on Jack's turn
// (once the screen is his) on the locations his next move can end on, with
// the carriage or the alley when chosen. Drawn from the rules' legal actions
// for the table as it stands (game/rules/table_state.h), so the marks and
// the rules cannot disagree; for the detectives' eyes in Hidden Jack from a
// state without Jack's secret.
#include <memory>
#include <optional>
#include <vector>

#include "framework/display_object.h"
#include "framework/runtime.h"
#include "framework/shapes.h"
#include "framework/signal.h"
#include "game/controller.h"
#include "game/rules/rules.h"
#include "views/audience.h"

namespace nt::views {

class ReachMarks : public Group {
 public:
  ReachMarks(Runtime& runtime, game::Controller& controller);

  void listen(const std::weak_ptr<ReachMarks>& self);
  void setAudience(Audience audience);
  void refresh();

  // What is marked now.
  const game::SpotSet& crossings() const { return crossings_; }
  const game::SpotSet& locations() const { return locations_; }

 private:
  void showRings();  // the rings of what is marked shown, the others hidden

  Runtime& runtime_;
  game::Controller& controller_;
  game::rules::Rules rules_;
  Audience audience_ = Audience::Detectives;
  game::SpotSet crossings_, locations_;
  std::vector<std::shared_ptr<Circle>> crossingRings_, locationRings_;  // [number]
  bool refreshDue_ = false;
  Connections connections_;
};

std::shared_ptr<ReachMarks> createReachMarks(Runtime& runtime, game::Controller& controller);

}  // namespace nt::views
