#pragma once
// The five overlays side by side, for the tests that hold for all of them:
// how each is made, how its owner asks to show it, what it is called, and
// the journal line that tells its lower option was carried out.
#include <functional>
#include <string>
#include <vector>

#include "support/find_named.h"
#include "views/overlay_support/overlay_stage.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::test {

struct OverlayKind {
  std::string group;
  std::string upperArea;
  std::string lowerArea;
  std::string upperLabel;
  std::string lowerLabel;
  double veilOpacity;
  std::function<views::TwoChoiceOverlayPtr(OverlayStage&)> make;
  // Asks for the overlay as its owner does (the controller's event, or the menu's call).
  std::function<void(OverlayStage&, views::TwoChoiceOverlay&)> request;
  // What to journal so that `lowerTaken` can be seen, and the line itself.
  std::function<void(OverlayStage&, views::TwoChoiceOverlay&)> watch;
  std::string lowerTaken;
};

const std::vector<OverlayKind>& overlayKinds();

}  // namespace nt::test
