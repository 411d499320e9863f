// The undo stack: pushing an action's entry, and taking actions back one at a
// time, with the record of each undone action leaving the recorded game.
#include <algorithm>

#include "game/controller_state.h"

namespace nt::game {

namespace {

// Whether `later` stands after `ref` in the order of play of one night.
bool after(const RecordRef& later, const RecordRef& ref) {
  if (later.night != ref.night) return false;
  return later.slot > ref.slot || (later.slot == ref.slot && later.index > ref.index);
}

}  // namespace

void Controller::State::pushUndo(UndoEntry entry) {
  undoStack.push_back(std::move(entry));
  send(ToggleUndo{true});
  autosave();
}

std::optional<RecordRef> Controller::State::undo(bool clearOnly) {
  dropQuestion();
  if (night < 1) return std::nullopt;           // nothing to take back before the hideout is chosen
  if (live() && over()) return std::nullopt;  // a finished game stays as it was saved
  std::optional<RecordRef> undone;
  if (clearOnly) {
    undoStack.clear();
  } else if (!undoStack.empty()) {
    undone = undoNewest();
  } else {
    // Undo on an empty stack plays the night again from its start, and the
    // night then holds no record.
    if (live() && history.nightHasRecords(night)) {
      history.clearNight(night);
      recordChanged();
    }
    startNight(night);
  }
  if (undoStack.empty() && pieces.jack.inplay) send(ToggleUndo{false});
  checkEndTurn();
  return undone;
}

std::optional<RecordRef> Controller::State::undoNewest() {
  UndoEntry entry = std::move(undoStack.back());
  undoStack.pop_back();
  if (over()) phase = Playing{};

  // Clues replayed after this action have no entry of their own: they go
  // with it, newest first.
  if (entry.record) {
    for (auto it = entrylessClues.end(); it != entrylessClues.begin();) {
      --it;
      if (!after(*it, *entry.record)) continue;
      if (const HistoryRecord* clue = history.at(*it))
        undoToken(clue->action.spot);
      it = entrylessClues.erase(it);
    }
  }

  for (const UndoRecord& r : entry.records) reverse(r);

  if (live() && entry.record) {
    history.truncateFrom(*entry.record);
    recordChanged();
  }
  return entry.record;
}

void Controller::State::reverse(const UndoRecord& r) {
  if (r.player == Side::Jack) reverseJack(r);
  else reverseDetective(r);
}

void Controller::State::reverseJack(const UndoRecord& r) {
  switch (r.action) {
    case UndoAction::ToggleCurrentPlayer: {
      const auto& t = std::get<TurnTarget>(r.target);
      toggleCurrentPlayer(t.moveCount);
      pieces.jack.moves = t.jackMoveCount;
      // The detectives' moves the turn change had reset come back as well.
      for (int i = 1; i <= 5; ++i) pieces.detective(i).moves = t.detectiveMoveCount[i - 1];
      break;
    }
    case UndoAction::Move: {
      const auto& t = std::get<JackMoveTarget>(r.target);
      jackPosition = t.id;
      pieces.jack.moves -= 1;
      send(PieceReturns{PieceId::jack(), t.stood});
      currentRoute.clear();
      // The crime is given back, so the night's crimes count only those made.
      if (t.crime && crimeCount > 0) crimeCount -= 1;
      announceMoveTrack(true);
      break;
    }
    case UndoAction::InPlay:
      if (!crimeSpots.empty()) crimeSpots.pop_back();
      send(PieceFades{PieceId::jack(), PieceFades::Why::LeavesPlay});
      pieces.jack.inplay = false;
      pieces.jack.moves = 0;
      deselectTokens();
      break;
    case UndoAction::Clue:
      undoToken(std::get<int>(r.target));
      break;
    case UndoAction::Carriage:
      adjustTokenCount("carriage", true);
      break;
    case UndoAction::Alley:
      adjustTokenCount("alley", true);
      break;
    case UndoAction::Enable:
      sendNamed(std::get<std::string>(r.target), true);
      break;
    case UndoAction::Disable:
      sendNamed(std::get<std::string>(r.target), false);
      break;
    case UndoAction::Toggle:
      switchCarriage();
      // Chosen again from where this carriage move began, so the second
      // move still may not go back there.
      if (carriageActive) carriageActive = std::get<int>(r.target);
      break;
    case UndoAction::MoveCount:
      advanceMoveCount(std::get<int>(r.target));
      break;
    case UndoAction::Unblock:
    case UndoAction::Searched:
    case UndoAction::DetectiveMoves:
      break;  // the detectives' records
  }
}

void Controller::State::reverseDetective(const UndoRecord& r) {
  switch (r.action) {
    case UndoAction::ToggleCurrentPlayer: {
      const auto& t = std::get<TurnTarget>(r.target);
      toggleCurrentPlayer(t.moveCount);
      // Jack's moves of the turn before come back too, so the undone turn
      // change leaves nothing of the turn it had begun.
      pieces.jack.moves = t.jackMoveCount;
      for (int i = 1; i <= 5; ++i) {
        pieces.detective(i).moves = t.detectiveMoveCount[i - 1];
        if (pieces.detective(i).moves > 0) send(EnableDetective{i, true});
      }
      break;
    }
    case UndoAction::Move: {
      const auto& t = std::get<DetectiveMoveTarget>(r.target);
      DetectivePiece& d = pieces.detective(t.detective);
      d.moves -= t.moves;
      send(PieceReturns{PieceId::detectiveNo(t.detective), t.stood});
      currentRoute.clear();
      if (d.moves == 0) send(EnableDetective{t.detective, false});
      d.spot = t.id;
      break;
    }
    case UndoAction::InPlay: {
      const int i = std::get<int>(r.target);
      send(PieceFades{PieceId::detectiveNo(i), PieceFades::Why::LeavesPlay});
      pieces.detective(i).inplay = false;
      send(EnableDetective{i, false});
      break;
    }
    case UndoAction::Unblock:
      break;  // the blockade follows the crossing the move gave back
    case UndoAction::Clue: {
      const auto& t = std::get<ClueTarget>(r.target);
      pieces.detective(t.detective).moves = t.moves;
      undoToken(t.spot);
      break;
    }
    case UndoAction::Searched: {
      const int spot = std::get<int>(r.target);
      const auto at = std::lower_bound(searched.begin(), searched.end(), spot);
      if (at != searched.end() && *at == spot) searched.erase(at);
      send(MarkSearched{spot, false});
      break;
    }
    case UndoAction::DetectiveMoves: {
      const auto& t = std::get<MovesTarget>(r.target);
      pieces.detective(t.detective).moves = t.moves;
      if (t.moves == 0) send(EnableDetective{t.detective, false});
      break;
    }
    default:
      break;  // no such record of the detectives: nothing to do
  }
}

}  // namespace nt::game
