// Nights and turns: set-up, the hideout choice, night start, the move count,
// the turn change, the end-turn decision, entering play, the hideout and the
// end of the game, focus and selection.
#include "game/controller_state.h"

namespace nt::game {

void Controller::State::setupBoard() {
  send(ToggleTokens{false});
  send(ToggleHideoutSelect{true});
}

void Controller::State::chooseHideout(int spot, int nightToStart) {
  hideout = spot;
  send(SetHideout{spot});
  startNight(nightToStart);
  // The chosen hideout is already part of the game to resume.
  autosave();
}

void Controller::State::startNight(int n) {
  // Whatever is still moving lands before the board is laid out anew.
  landRunningMoves();

  replayCursor = 1;
  night = n;
  carriageActive = 0;
  alleyActive = false;
  activeDetective = 0;
  currentPlayer = Side::Jack;
  jackPosition = 0;
  crimeTarget = 1;
  crimeCount = 0;
  lastSpotId = 0;
  moveCount = kFirstMoveCount;
  currentRoute.clear();
  undoStack.clear();
  entrylessClues.clear();
  backToPlay();
  clearSearchedMarks();

  pieces.jack.inplay = false;
  pieces.jack.active = true;
  pieces.jack.moves = 0;
  // Detectives keep their moves and their crossing (and so its blockade).
  for (auto& d : pieces.detectives) d.inplay = false;
  send(PiecesParked{});

  if (auto tokens = nightTokens(n)) {
    carriageCount = tokens->carriage;
    alleyCount = tokens->alley;
    crimeTarget = tokens->crimes;
  }

  clearTokens();
  send(SetNight{n});
  send(SetAlleyCount{alleyCount});
  send(SetCarriageCount{carriageCount});
  send(ToggleTokens{true});
  send(ToggleHideoutSelect{false});
  send(ToggleEndTurn{false});
  send(ToggleUndo{true});
  send(EnableAlley{true});
  send(EnableCarriage{true});
  send(EnableAutoPlay{true});

  // A resumed night that holds no record (the hideout just entered, or the
  // whole night undone) has nothing to catch up: it starts as in live play.
  if (resuming() && !history.nightHasRecords(n)) endCatchUp();

  if (!live()) {
    if (const int first = history.firstRecordedSlot(n)) replayStartSlot = first;
    start(std::max(1, replayStartSlot));
  } else {
    send(ToggleActionOverlay{true});
  }
}

void Controller::State::start(int m) {
  moveCount = m;
  send(SetMoveCount{m});
  if (live()) send(ToggleActionOverlay{true});
}

void Controller::State::advanceMoveCount(std::optional<int> n) {
  moveCount = n ? *n : moveCount + 1;
  if (moveCount <= kSlots) send(SetMoveCount{moveCount});
}

void Controller::State::toggleCurrentPlayer(std::optional<int> restoreCount) {
  dropQuestion();
  if (!restoreCount) {
    UndoEntry entry;
    if (live()) entry.record = record(RecordKind::ToggleCurrentPlayer, actionNow());
    else entry.record = playingRecord;
    TurnTarget saved;
    saved.jackMoveCount = pieces.jack.moves;
    for (int i = 1; i <= 5; ++i) saved.detectiveMoveCount[i - 1] = pieces.detective(i).moves;
    saved.moveCount = moveCount;
    entry.add(currentPlayer, UndoAction::ToggleCurrentPlayer, saved);
    pushUndo(std::move(entry));
  }
  backToPlay();

  if (currentPlayer == Side::Jack) {
    currentPlayer = Side::Detective;
    if (restoreCount) advanceMoveCount(restoreCount);
  } else {
    currentPlayer = Side::Jack;
    activeDetective = 0;
    replayCursor = 1;
    advanceMoveCount(restoreCount);
  }

  if (currentPlayer == Side::Jack) {
    pieces.jack.active = true;
    pieces.jack.moves = 0;
    if (pieces.jack.inplay) send(PieceFades{PieceId::jack(), PieceFades::Why::TurnBegins});
    if (alleyCount > 0) send(EnableAlley{true});
    if (carriageCount > 0) send(EnableCarriage{true});
  } else if (moveCount >= kSlots && !restoreCount) {
    // Jack has run out of moves: the detectives win. (An undo only ever
    // restores a detectives' turn that was played, never this end.)
    endByMoveLimit();
  } else {
    pieces.jack.active = false;
    if (pieces.jack.inplay) send(PieceFades{PieceId::jack(), PieceFades::Why::TurnEnds});
    for (auto& d : pieces.detectives) d.moves = 0;
    carriageActive = 0;
    alleyActive = false;
    send(ToggleAlley{false});
    send(ToggleCarriage{false});
    send(EnableAlley{false});
    send(EnableCarriage{false});
  }

  send(ToggleCurrentPlayer{pieces.jack.active});
  checkEndTurn();
}

void Controller::State::endByMoveLimit() {
  // Kept as endGame keeps a finished game: its endgame record, the history
  // file for the replay, and no resume file to offer a game that is over.
  if (live() && !over()) {
    HistoryAction a = actionNow();
    a.how = RoundEnd::OutOfMoves;
    record(RecordKind::EndGame, a);
    writeHistoryFile();
    removeResumeFile();
  }
  phase = Over{};
  send(ToggleRound{Side::Detective, RoundEnd::OutOfMoves});
  send(EnableReplay{true});
  send(ToggleMovementSheet{true});
  send(EnableOverlay{false, Side::Detective});
}

void Controller::State::checkEndTurn() { send(ToggleEndTurn{rules.mayEndTurn(judgedState())}); }

bool Controller::State::enterPlay(const PieceId& piece) {
  bool& inplay = inplayOf(piece);
  if (inplay) return false;
  send(PieceFades{piece, PieceFades::Why::EntersPlay});
  inplay = true;
  movesOf(piece) = 3;
  checkEndTurn();
  return true;
}

void Controller::State::enterHideout() {
  if (night >= kNights) {
    endGame(RoundEnd::Escaped);
    return;
  }
  if (live()) {
    HistoryAction a = actionNow();
    a.spot = lastSpotId;
    record(RecordKind::EnterHideout, a);
  }
  startNight(night + 1);
  send(ToggleRound{currentPlayer});
  // The night start has asked for the wait overlay in this same frame; the
  // overlay reads both requests before its fade begins, so it stays shown.
  if (live()) send(ToggleActionOverlay{true});
  send(ToggleMovementSheet{true});
}

void Controller::State::endGame(std::optional<RoundEnd> how) {
  if (over()) return;  // a finished game is not finished twice
  // Live play says how, and so does its end record. One written before the
  // records said it does not: right after the search that found Jack, it
  // was his arrest.
  if (!how) {
    const bool jackFound = askedSpot() == jackPosition && pieces.jack.inplay;
    how = jackFound && currentPlayer == Side::Detective ? RoundEnd::Arrested : RoundEnd::EndedByPlayers;
  }
  if (live()) {
    if (night > 0 && moveCount > 0) {
      HistoryAction a = actionNow();
      a.how = how;
      record(RecordKind::EndGame, a);
      writeHistoryFile();
    } else {
      deleteSavedFile(runtime.build().historyFileName());
    }
    removeResumeFile();
  }
  phase = Over{};
  send(ToggleRound{currentPlayer, *how});
  send(EnableReplay{true});
  send(ToggleMovementSheet{true});
  send(EnableOverlay{false, currentPlayer});
}

void Controller::State::setSetup(const GameSetup& setup) {
  // A game keeps the set-up it began with; a resumed or replayed one has it from its file.
  if (!live() || hideout || night > 0 || !history.empty()) return;
  history.setSetup(setup);
}

void Controller::State::setActiveDetective(int i) {
  // The question was put for the detective who searched.
  if (i != activeDetective) dropQuestion();
  activeDetective = i;
  send(ToggleDetective{i});
}

std::optional<PieceId> Controller::State::inPlay(Side side) const {
  if (side == Side::Detective) {
    if (activeDetective < 1 || activeDetective > 5 || !pieces.detective(activeDetective).inplay) return std::nullopt;
    return PieceId::detectiveNo(activeDetective);
  }
  if (!pieces.jack.inplay) return std::nullopt;
  return PieceId::jack();
}

void Controller::State::setFocus(Side side) {
  if (auto piece = inPlay(side)) send(SetFocus{*piece});
}

}  // namespace nt::game
