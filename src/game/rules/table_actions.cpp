/*
 * Sorts a rules action by the way a player would make it: board moves go to the tap hand, answers
 * to the choose hand, and the rest straight to the controller. The hands say for themselves
 * whether the table took the action. The token and selection controls check whose turn it is
 * first, and return false before touching anything.
 */
#include "game/rules/table_actions.h"

namespace nt::game::rules {

bool playOnTable(Controller& c, const Action& a, const TableHands& hands) {
  switch (a.kind) {
    case ActionKind::ChooseHideout:
    case ActionKind::PlaceCrime:
    case ActionKind::MoveJack:
    // Sent as Jack's side although a detective searches: the side given to the tap tells what kind
    // of spot the number names, here a JackSpot.
    case ActionKind::Search: return hands.tap(Side::Jack, a.target);
    case ActionKind::PlaceDetective:
    case ActionKind::MoveDetective: return hands.tap(Side::Detective, a.target);
    case ActionKind::Wait:
    case ActionKind::Kill:
    case ActionKind::AnswerClue:
    case ActionKind::AnswerArrest:
    case ActionKind::EnterHideout:
    case ActionKind::KeepRunning: return hands.choose(a.kind);
    case ActionKind::ToggleCarriage:
      if (c.currentPlayer() != Side::Jack) return false;
      c.toggleCarriage();
      return true;
    case ActionKind::ToggleAlley:
      if (c.currentPlayer() != Side::Jack) return false;
      c.toggleAlley();
      return true;
    case ActionKind::SelectDetective:
      // As the HUD's detective icon: what is still moving lands first.
      if (c.currentPlayer() != Side::Detective) return false;
      c.finishRunningMoves();
      c.setActiveDetective(a.target);
      return true;
    case ActionKind::EndTurn:
      c.toggleCurrentPlayer();
      return true;
    case ActionKind::EndGame:
      c.endGame();
      return true;
  }
  return false;
}

}  // namespace nt::game::rules
