/*
 * Describes the leave-the-game question as a GameChoice, lets createGameChoiceOverlay wire it to
 * ToggleEndGameOverlay, and then gives the back key a meaning of its own. End Game runs
 * Controller::endGame to its end before the overlay is toggled.
 */
#include "views/overlays/end_game_overlay.h"

#include "views/overlays/game_choice_overlay.h"

namespace nt::views {

// Back::Upper goes through the same check as a tap, so a back press chooses nothing until the
// overlay is fully opaque and 300 ms have passed since it was asked for.
TwoChoiceOverlayPtr createEndGameOverlay(Runtime& runtime, game::Controller& controller) {
  auto overlay = createGameChoiceOverlay(runtime, controller,
                                 GameChoice{
                                     .texts = {.groupName = "overlay.endGame",
                                               .upperLabel = "Keep Playing",
                                               .lowerLabel = "End Game",
                                               .upperAreaName = "endGame.keepPlaying",
                                               .lowerAreaName = "endGame.endGame",
                                               .showLine = "[createEndGameOverlay][toggleOverlay] Show Overlay",
                                               .hideLine = "[createEndGameOverlay][toggleOverlay] Hide Overlay"},
                                     .toggleEvent = toggledBy<game::ToggleEndGameOverlay>(),
                                     .lowerChosenLine = "[createEndGameOverlay][buttonEndGame] End Game",
                                     .lowerOperation = &game::Controller::endGame,
                                 });
  // Keep Playing is the one answer that goes back.
  overlay->onBack(TwoChoiceOverlay::Back::Upper);
  return overlay;
}

}  // namespace nt::views
