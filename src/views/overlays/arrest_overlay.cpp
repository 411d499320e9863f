/*
 * Supplies the wording, the toggling event and the two controller operations of the arrest
 * question to the shared game-choice overlay, which does the wiring.
 */
#include "views/overlays/arrest_overlay.h"

#include "views/overlays/game_choice_overlay.h"

namespace nt::views {

// CLUE closes the overlay before running its operation, while ARREST runs its operation to the end
// and closes afterwards. lowerOfferedByEvent keeps its default of false, so ARREST is never dimmed
// or inert, whatever the event carries. The handlers hold the controller by reference, so it must
// outlive any use of the overlay.
TwoChoiceOverlayPtr createArrestOverlay(Runtime& runtime, game::Controller& controller) {
  return createGameChoiceOverlay(runtime, controller,
                                 GameChoice{
                                     .texts = {.groupName = "overlay.arrest",
                                               .upperLabel = "CLUE",
                                               .lowerLabel = "ARREST",
                                               .upperAreaName = "arrest.clue",
                                               .lowerAreaName = "arrest.arrest",
                                               .showLine = "[createArrestOverlay][toggleOverlay] Show Overlay",
                                               .hideLine = "[createArrestOverlay][toggleOverlay] Hide Overlay"},
                                     .toggleEvent = toggledBy<game::ToggleArrestOverlay>(),
                                     .lowerChosenLine = "[createArrestOverlay][buttonArrest] Jack Arrested",
                                     .lowerOperation = &game::Controller::arrest,
                                     // With Hidden Jack the question comes first and CLUE
                                     // searches; on an open board it does nothing.
                                     .upperOperation = &game::Controller::clue,
                                 });
}

}  // namespace nt::views
