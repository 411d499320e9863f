/*
 * Builds the one overlay here whose lower option can be withheld. The EnableHideout event both
 * toggles it and carries the flag that createGameChoiceOverlay turns into the opacity of Enter
 * Hideout, which is also what a tap on that option is checked against.
 */
#include "views/overlays/hideout_overlay.h"

#include "views/overlays/game_choice_overlay.h"

namespace nt::views {

// Its debug lines name the module "createhideoutOverlay", lower-case h, as
// the log has always spelled it; readers of the log match it as written.
TwoChoiceOverlayPtr createHideoutOverlay(Runtime& runtime, game::Controller& controller) {
  // With enabled false at the opening, Enter Hideout is drawn at 0.5 and a tap on it returns
  // before the debug line and enterHideout, leaving the overlay open. An event that arrives while
  // it is open closes it, whatever enabled says.
  return createGameChoiceOverlay(runtime, controller,
                                 GameChoice{
                                     .texts = {.groupName = "overlay.hideout",
                                               .upperLabel = "Keep Running",
                                               .lowerLabel = "Enter Hideout",
                                               .upperAreaName = "hideout.keepRunning",
                                               .lowerAreaName = "hideout.enterHideout",
                                               .showLine = "[createhideoutOverlay][toggleOverlay] Show Overlay",
                                               .hideLine = "[createhideoutOverlay][toggleOverlay] Hide Overlay"},
                                     .toggleEvent = toggledBy<game::EnableHideout>(),
                                     .lowerChosenLine = "[createhideoutOverlay][buttonHideout] Jack Entered hideout",
                                     .lowerOperation = &game::Controller::enterHideout,
                                     .lowerOfferedByEvent = true,
                                 });
}

}  // namespace nt::views
