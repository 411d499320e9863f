/*
 * Fills a table whose closures receive the stage, and where needed the overlay, as arguments, so a
 * row keeps neither and works on a fresh stage each time. Four rows are shown by an event sent
 * through the stage's controller; the resume row toggles the overlay directly and reports through
 * the start-game handler. A test calls watch before it taps the lower option, as nothing
 * dispatched earlier is journalled.
 */
#include "views/overlay_support/overlay_kinds.h"

#include "views/overlays/arrest_overlay.h"
#include "views/overlays/end_game_overlay.h"
#include "views/overlays/hideout_overlay.h"
#include "views/overlays/resume_game_overlay.h"
#include "views/overlays/wait_overlay.h"

namespace nt::test {
namespace {

using views::TwoChoiceOverlay;

template <class E>
auto byEvent(E event) {
  // The event is captured by value, so the closure stored in the table does not depend on the
  // temporary it was made from.
  return [event](OverlayStage& stage, TwoChoiceOverlay&) { stage.controller().events().send(event); };
}

auto gameEvents(std::vector<std::string> names) {
  return [names = std::move(names)](OverlayStage& stage, TwoChoiceOverlay&) { stage.journalGameEvents(names); };
}

}  // namespace

const std::vector<OverlayKind>& overlayKinds() {
  // Built on the first call and shared from then on. The initialisers are positional, so they must
  // keep the order of OverlayKind's fields.
  static const std::vector<OverlayKind> kinds{
      {"overlay.wait", "wait.wait", "wait.kill", "WAIT (I)", "KILL", 0.95,
       [](OverlayStage& s) { return views::createWaitOverlay(s.runtime(), s.controller()); },
       byEvent(game::ToggleActionOverlay{true}), gameEvents({"setMoveCount"}), "event setMoveCount"},
      {"overlay.arrest", "arrest.clue", "arrest.arrest", "CLUE", "ARREST", 0.85,
       [](OverlayStage& s) { return views::createArrestOverlay(s.runtime(), s.controller()); },
       byEvent(game::ToggleArrestOverlay{true}), gameEvents({"enableOverlay"}), "event enableOverlay"},
      {"overlay.hideout", "hideout.keepRunning", "hideout.enterHideout", "Keep Running", "Enter Hideout", 0.85,
       [](OverlayStage& s) { return views::createHideoutOverlay(s.runtime(), s.controller()); },
       byEvent(game::EnableHideout{true}), gameEvents({"setNight"}), "event setNight"},
      {"overlay.endGame", "endGame.keepPlaying", "endGame.endGame", "Keep Playing", "End Game", 0.85,
       [](OverlayStage& s) { return views::createEndGameOverlay(s.runtime(), s.controller()); },
       byEvent(game::ToggleEndGameOverlay{true}), gameEvents({"enableOverlay"}), "event enableOverlay"},
      {"overlay.resume", "resume.newGame", "resume.resumeGame", "New Game", "Resume Game", 0.85,
       [](OverlayStage& s) { return views::createResumeGameOverlay(s.runtime(), s.startGameHandler()); },
       [](OverlayStage&, TwoChoiceOverlay& o) { o.toggleOverlay(); },
       [](OverlayStage& s, TwoChoiceOverlay&) { s.journalStartGame(); }, "event startGame"},
  };
  return kinds;
}

}  // namespace nt::test
