/*
 * Builds a TwoChoiceOverlay directly, without a controller. Both options share one handler that
 * differs only in its debug line and resume flag, and the answer leaves as an event on the
 * overlay, so whoever shows it must listen there.
 */
#include "views/overlays/resume_game_overlay.h"

namespace nt::views {
namespace {

// Both arguments are captured by value because the returned choice runs long after this call has
// ended.
TwoChoiceOverlay::Choice startGame(std::string chosenLine, bool resume) {
  return [chosenLine = std::move(chosenLine), resume](TwoChoiceOverlay& self) {
    self.debug(chosenLine);
    // Toggling first marks the overlay as closing, so further taps during the 80 ms fade-out
    // cannot dispatch startGame a second time.
    self.toggleOverlay();
    self.dispatchEvent(Event{"startGame", {{"resume", resume}}});
  };
}

}  // namespace

TwoChoiceOverlayPtr createResumeGameOverlay(Runtime& runtime) {
  auto overlay = make<TwoChoiceOverlay>(runtime, TwoChoiceTexts{
                                                     .groupName = "overlay.resume",
                                                     .upperLabel = "New Game",
                                                     .lowerLabel = "Resume Game",
                                                     .upperAreaName = "resume.newGame",
                                                     .lowerAreaName = "resume.resumeGame",
                                                     .showLine = "[createResumeGameOverlay][toggleOverlay] Show Overlay",
                                                     .hideLine = "[createResumeGameOverlay][toggleOverlay] Hide Overlay",
                                                 });
  overlay->onUpper(startGame("[createResumeGameOverlay][buttonPlayon] Start New Game", false));
  overlay->onLower(startGame("[createResumeGameOverlay][buttonResumeGame] Resume Game", true));
  // Back leaves the prompt as if New Game had not been tapped.
  overlay->onBack(TwoChoiceOverlay::Back::Close);
  // Back::Close bypasses the 300 ms hold-off that taps obey, and it dispatches no startGame.
  return overlay;
}

}  // namespace nt::views
