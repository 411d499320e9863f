// A detective's search of a JackSpot beside the crossing they stand on, and
// the answers to its CLUE / ARREST question. The open board answers at once
// (a clue is found wherever a token lies; the question comes only where Jack
// is); Hidden Jack asks at every search and answers only then, so that
// nothing on the screen before the answer depends on where Jack is.
#include <algorithm>

#include "game/controller_state.h"

namespace nt::game {

void Controller::State::search(int spot) {
  if (spot < 1 || spot > graph.jackCount() || !rules.searchReach(judgedState()).test(spot)) return;

  if (hidden()) {
    ask(spot);
    send(ToggleArrestOverlay{true});
    return;
  }
  // Only a Jack on the board can be arrested: on night 3 his first crime
  // scene is not where he is.
  const bool jackHere = spot == jackPosition && pieces.jack.inplay;
  if (jackHere) {
    debug("[controller][validMove] Detective Arrest Jack");
    ask(spot);
    send(ToggleArrestOverlay{true});
  }
  if (tokens.token(spot)) {
    findClue(spot);
  } else if (!jackHere) {
    // The open board's trace never carried it.
    events.sendUntraced(SearchAnswer{SearchAnswer::Answer::NoClue, spot});
  }
}

void Controller::State::findClue(int spot) {
  DetectivePiece& d = pieces.detective(activeDetective);
  debug("[controller][validMove] Detective Found clue");
  placeToken(spot, TokenType::Clue);
  UndoEntry entry;
  if (live()) {
    HistoryAction a = actionNow();
    a.spot = spot;
    a.token = sideName(Side::Jack);
    entry.record = record(RecordKind::PlaceClue, a);
  } else {
    entry.record = playingRecord;
  }
  entry.add(Side::Detective, UndoAction::Clue, ClueTarget{activeDetective, spot, d.moves});
  pushUndo(std::move(entry));
  d.moves = kDetectiveStepsPerTurn;
  send(EnableDetective{activeDetective, true});
}

void Controller::State::markSearched(int spot) {
  UndoEntry entry;
  if (live()) {
    HistoryAction a = actionNow();
    a.spot = spot;
    entry.record = record(RecordKind::MarkSearched, a);
  } else {
    entry.record = playingRecord;
  }
  // A spot searched twice keeps its mark until the first search is undone.
  const auto at = std::lower_bound(searched.begin(), searched.end(), spot);
  if (at == searched.end() || *at != spot) {
    searched.insert(at, spot);
    entry.add(Side::Detective, UndoAction::Searched, spot);
    send(MarkSearched{spot, true});
  }
  pushUndo(std::move(entry));
  send(SearchAnswer{SearchAnswer::Answer::NoClue, spot});
}

void Controller::State::failArrest(int spot) {
  DetectivePiece& d = pieces.detective(activeDetective);
  UndoEntry entry;
  if (live()) {
    HistoryAction a = actionNow();
    a.spot = spot;
    entry.record = record(RecordKind::FailedArrest, a);
  } else {
    entry.record = playingRecord;
  }
  entry.add(Side::Detective, UndoAction::DetectiveMoves, MovesTarget{activeDetective, d.moves});
  pushUndo(std::move(entry));
  d.moves = kDetectiveStepsPerTurn;
  send(EnableDetective{activeDetective, true});
  send(SearchAnswer{SearchAnswer::Answer::NoOneHere, spot});
}

void Controller::State::answerClue() {
  // The open board found the clue with the search itself.
  const auto asked = askedSpot();
  if (!hidden() || !asked) return;
  const int spot = *asked;
  phase = Playing{};
  if (tokens.token(spot) == TokenType::Jack) {
    findClue(spot);
    send(SearchAnswer{SearchAnswer::Answer::ClueFound, spot});
  } else {
    markSearched(spot);
  }
}

void Controller::State::answerArrest() {
  if (!hidden()) {
    endGame(RoundEnd::Arrested);
    return;
  }
  const auto asked = askedSpot();
  if (!asked) return;
  const int spot = *asked;
  phase = Playing{};
  if (spot == jackPosition && pieces.jack.inplay) endGame(RoundEnd::Arrested);
  else failArrest(spot);
}

void Controller::State::clearSearchedMarks() {
  searched.clear();
  if (hidden()) send(MarkSearched{0, false});
}

}  // namespace nt::game
