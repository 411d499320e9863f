/*
 * Builds the prompt that asks for a new game or a resumed one; both options run the same closure
 * and differ only in their debug line and in the bool they report.
 */
#include "views/overlays/resume_game_overlay.h"

namespace nt::views {
namespace {

TwoChoiceOverlay::Choice startGame(std::string chosenLine, bool resume, std::function<void(bool)> chosen) {
  return [chosenLine = std::move(chosenLine), resume, chosen = std::move(chosen)](TwoChoiceOverlay& self) {
    self.debug(chosenLine);
    // This toggle hides, since a choice only runs while the overlay is fully shown. It comes
    // before the callback, so the overlay is already closing when chosen runs and a further tap
    // chooses nothing.
    self.toggleOverlay();
    if (chosen) chosen(resume);
  };
}

}  // namespace

TwoChoiceOverlayPtr createResumeGameOverlay(Runtime& runtime, std::function<void(bool resume)> chosen) {
  auto overlay = make<TwoChoiceOverlay>(runtime, TwoChoiceTexts{
                                                     .groupName = "overlay.resume",
                                                     .upperLabel = "New Game",
                                                     .lowerLabel = "Resume Game",
                                                     .upperAreaName = "resume.newGame",
                                                     .lowerAreaName = "resume.resumeGame",
                                                     .showLine = "[createResumeGameOverlay][toggleOverlay] Show Overlay",
                                                     .hideLine = "[createResumeGameOverlay][toggleOverlay] Hide Overlay",
                                                 });
  overlay->onUpper(startGame("[createResumeGameOverlay][buttonPlayon] Start New Game", false, chosen));
  // The callback is copied into the upper option first and moved only here, at its last use.
  overlay->onLower(startGame("[createResumeGameOverlay][buttonResumeGame] Resume Game", true, std::move(chosen)));
  // Back leaves the prompt as if New Game had not been tapped.
  overlay->onBack(TwoChoiceOverlay::Back::Close);
  return overlay;
}

}  // namespace nt::views
