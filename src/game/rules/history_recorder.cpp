/*
 * Turns one action of the rules model, with the states around it, into records of a game history.
 * Control runs through record, which picks the record by the action's kind, fills it from a state
 * and hands it to append, which files it under that state's night and move count. The fields come
 * from the state before the action, except when the game ends out of moves; the state after it
 * tells how the action turned out.
 */
#include "game/rules/history_recorder.h"

namespace nt::game::rules {

namespace {

// The record carries slotOfMoveCount of the count, while append files it under the count itself,
// so the two need not be the same number.
HistoryAction actionNow(const GameState& s) {
  HistoryAction a;
  a.currentPlayer = sideName(s.currentPlayer);
  a.activeDetective = s.activeDetective;
  a.nightCount = s.night;
  a.moveCount = slotOfMoveCount(s.moveCount);
  return a;
}

}  // namespace

HistoryRecorder::HistoryRecorder(Mode mode) {
  history_.setSetup(GameSetup{mode == Mode::HiddenJack ? GameMode::Hidden : GameMode::Open});
}

void HistoryRecorder::append(const GameState& at, RecordKind kind, HistoryAction a) {
  history_.append(at.night, at.moveCount, {kind, std::move(a)});
}

void HistoryRecorder::record(const GameState& before, const Action& action, const GameState& after) {
  const int spot = action.target;
  // The token fields have to come from the state before: moveJack clears a token as it is spent,
  // so after an alley move alleyActive is already false.
  auto tap = [&](Side side) {
    HistoryAction a = actionNow(before);
    a.spot = spot;
    a.token = sideName(side);
    a.carriageTokenInplay = before.carriageActive;
    a.alleyTokenInplay = before.alleyActive;
    append(before, RecordKind::SpotTap, a);
  };
  auto ending = [&](const GameState& at, RoundEnd how) {
    HistoryAction a = actionNow(at);
    a.how = how;
    append(at, RecordKind::EndGame, a);
  };
  switch (action.kind) {
    case ActionKind::ChooseHideout:
      history_.setHideout(spot);
      return;
    case ActionKind::PlaceCrime:
    case ActionKind::MoveJack:
      tap(Side::Jack);
      return;
    case ActionKind::PlaceDetective:
    case ActionKind::MoveDetective:
      tap(Side::Detective);
      return;
    case ActionKind::Search:
      // The open board finds a clue with the search itself.
      if (before.mode == Mode::OpenBoard && after.tokens[static_cast<std::size_t>(spot)] == SpotToken::Clue &&
          before.tokens[static_cast<std::size_t>(spot)] != SpotToken::Clue) {
        HistoryAction a = actionNow(before);
        a.spot = spot;
        a.token = sideName(Side::Jack);
        append(before, RecordKind::PlaceClue, a);
      }
      return;
    case ActionKind::AnswerClue: {
      if (before.mode != Mode::HiddenJack) return;
      HistoryAction a = actionNow(before);
      // Answering sets questionSpot back to 0, so the spot asked about is read from the state
      // before.
      a.spot = before.questionSpot;
      if (before.tokens[before.questionSpot] == SpotToken::Trail) {
        a.token = sideName(Side::Jack);
        append(before, RecordKind::PlaceClue, a);
      } else {
        append(before, RecordKind::MarkSearched, a);
      }
      return;
    }
    case ActionKind::AnswerArrest:
      if (after.over()) {
        ending(before, RoundEnd::Arrested);
      } else {
        HistoryAction a = actionNow(before);
        a.spot = before.questionSpot;
        append(before, RecordKind::FailedArrest, a);
      }
      return;
    case ActionKind::EndTurn:
      append(before, RecordKind::ToggleCurrentPlayer, actionNow(before));
      // Out of moves: the turn goes to the detectives, and the game ends there.
      if (after.over()) ending(after, RoundEnd::OutOfMoves);
      return;
    case ActionKind::EnterHideout:
      if (after.over()) {
        ending(before, RoundEnd::Escaped);
      } else {
        HistoryAction a = actionNow(before);
        // In the later state the next night has begun and jackPosition is 0, so the spot is taken
        // from before.
        a.spot = before.jackPosition;
        append(before, RecordKind::EnterHideout, a);
      }
      return;
    case ActionKind::EndGame:
      ending(before, RoundEnd::EndedByPlayers);
      return;
    default:
      return;
  }
}

}  // namespace nt::game::rules
