// Playing a recorded game back: the replay board's steps forward and back and
// its automatic play, and the resume of an interrupted game, which replays
// its current night up to where it stopped and then goes on live.
#include "game/controller_state.h"

namespace nt::game {

void Controller::State::loadReplay() {
  driver = Driver::Replay;
  auto loaded = loadSavedGame(runtime.build().historyFileName(), runtime.build().previousHistoryFileName());
  if (!loaded) return;  // an empty replay: nothing to step through
  const int hide = *loaded->hideout();
  history = std::move(*loaded);
  history.setHideout(std::nullopt);  // the replay holds the four nights only
  later(kLoadDelayMs, [this, hide] {
    chooseHideout(hide);
    send(PreloadReplay{history});
  });
}

void Controller::State::resumeGame(bool atOnce) {
  driver = Driver::CatchingUp;
  catchUpAtOnce = atOnce;
  runtime.busy().show();
  runtime.busy().setCaption("Resuming...");
  auto loaded = loadSavedGame(runtime.build().resumeFileName(), runtime.build().previousResumeFileName());
  if (!loaded) {
    // Nothing the player had is touched: the file stays, the game is fresh.
    driver = Driver::Live;
    runtime.busy().hide();
    return;
  }
  history = std::move(*loaded);
  int resumed = 1;
  for (int n = kNights; n >= 2; --n)
    if (history.nightHasRecords(n)) {
      resumed = n;
      break;
    }
  night = resumed;
  resumeLoadTimer = later(kLoadDelayMs, [this, resumed] {
    resumeLoadTimer.reset();
    setUpResumedNight(resumed);
  });
  resumeAutoPlayTimer = later(kResumeAutoPlayDelayMs, [this] {
    resumeAutoPlayTimer.reset();
    if (resuming()) autoReplay(true);
  });
  // The veil takes its tap from the moment it shows: before the replay has
  // begun, the night is set up there and then and lands at once, as a
  // resume at once does.
  runtime.busy().onTap([this, resumed] {
    if (!resuming()) return;
    if (resumeLoadTimer) {
      cancelTimer(*resumeLoadTimer);
      resumeLoadTimer.reset();
      setUpResumedNight(resumed);
    }
    if (resumeAutoPlayTimer) {
      cancelTimer(*resumeAutoPlayTimer);
      resumeAutoPlayTimer.reset();
    }
    catchUpAtOnce = true;
    autoReplay(true);
  });
}

void Controller::State::setUpResumedNight(int resumedNight) {
  rebuildEarlierNights(resumedNight);
  chooseHideout(*history.hideout(), resumedNight);
  send(ResumeGame{history});
}

void Controller::State::rebuildEarlierNights(int resumedNight) {
  // Earlier nights are not played again, but what they left on the board is
  // taken from their records: the crime scenes (the crime that brought Jack
  // into play is closed to later crimes) and each detective's crossing.
  std::array<int, 5> standsOn{};
  for (int i = 1; i <= 5; ++i) standsOn[i - 1] = pieces.detective(i).spot;
  for (int n = 1; n < resumedNight; ++n) {
    const int crimes = nightTokens(n) ? nightTokens(n)->crimes : 1;
    int made = 0;
    for (int s = 1; s <= kSlots; ++s)
      for (const HistoryRecord& r : history.slot(n, s)) {
        if (r.kind != RecordKind::SpotTap) continue;
        if (r.action.token == sideName(Side::Jack) && made < crimes) {
          ++made;
          placeToken(r.action.spot, TokenType::Crime);
          if (made == crimes) crimeSpots.push_back(r.action.spot);
        } else if (r.action.token == sideName(Side::Detective) && r.action.activeDetective >= 1 &&
                   r.action.activeDetective <= 5) {
          standsOn[r.action.activeDetective - 1] = r.action.spot;
        }
      }
  }
  for (int i = 1; i <= 5; ++i) pieces.detective(i).spot = standsOn[i - 1];
}

void Controller::State::endCatchUp() {
  if (resumeAutoPlayTimer) {
    cancelTimer(*resumeAutoPlayTimer);
    resumeAutoPlayTimer.reset();
  }
  const bool wasResuming = resuming();
  if (wasResuming) driver = Driver::Live;
  runtime.busy().hide();
  // The last replayed move ended on the hideout, where live play had offered it.
  if (wasResuming && std::holds_alternative<HideoutOwed>(phase) && currentPlayer == Side::Jack && jackPosition == hideout &&
      !carriageActive && !alleyActive)
    send(EnableHideout{true});
  if (std::holds_alternative<HideoutOwed>(phase)) phase = Playing{};
  if (wasResuming) send(CatchUpEnded{});
}

void Controller::State::replay() {
  send(EnableReplay{false});
  send(EnableRewind{true});
  if (night < 1 || night > kNights) return;
  const int s = slotOfMoveCount(moveCount);
  const HistorySlot& list = history.slot(night, s);
  if (static_cast<int>(list.size()) < replayCursor) {
    // The slot is played out: announce where Jack stands; nothing more plays
    // until an undo or a turn change moves the cursor.
    announceMoveTrack(false, lastSpotId);
    return;
  }
  const RecordRef ref{night, s, static_cast<std::size_t>(replayCursor - 1)};
  replayCursor += 1;
  const TimerId id = later(0, [this, ref] {
    pendingPlay.reset();
    playRecord(ref);
  });
  pendingPlay = PendingPlay{id, ref};
}

void Controller::State::playRecord(const RecordRef& ref) {
  const HistoryRecord* found = history.at(ref);
  if (!found) return;
  const HistoryRecord rec = *found;
  activeDetective = rec.action.activeDetective;
  setFocus(currentPlayer);
  switch (rec.kind) {
    case RecordKind::SpotTap:
      // The token was chosen before this tap in the game as played: the HUD
      // shows it chosen here too, as it did then.
      if (rec.action.carriageTokenInplay) {
        if (!carriageActive) send(ToggleCarriage{true});
        carriageActive = rec.action.carriageTokenInplay;
      }
      if (rec.action.alleyTokenInplay && !alleyActive) {
        alleyActive = true;
        send(ToggleAlley{true});
      }
      if (const auto side = parseSide(rec.action.token)) {
        playingRecord = ref;
        replayTap(*side, rec.action.spot);
        playingRecord.reset();
      }
      break;
    case RecordKind::PlaceClue:
      if (hidden() && activeDetective >= 1 && activeDetective <= 5) {
        // Hidden Jack's clue is an answer, played as it was given.
        playAnswer(ref, [this](int spot) { findClue(spot); });
        send(SearchAnswer{SearchAnswer::Answer::ClueFound, rec.action.spot});
        break;
      }
      // The search itself is not repeated: its token only. A clue on Jack's
      // own spot was the search that found him, and put the arrest question.
      placeToken(rec.action.spot, TokenType::Clue);
      if (rec.action.spot == jackPosition && pieces.jack.inplay) ask(rec.action.spot);
      else dropQuestion();
      entrylessClues.push_back(ref);
      break;
    case RecordKind::MarkSearched:
      playAnswer(ref, [this](int spot) { markSearched(spot); });
      break;
    case RecordKind::FailedArrest:
      playAnswer(ref, [this](int spot) { failArrest(spot); });
      break;
    case RecordKind::ToggleCurrentPlayer:
      playingRecord = ref;
      toggleCurrentPlayer(std::nullopt);
      playingRecord.reset();
      break;
    case RecordKind::EnterHideout:
      enterHideout();
      break;
    case RecordKind::EndGame:
      endGame(rec.action.how);
      break;
  }
  later(kReplayFollowUpMs, [this] {
    setFocus(currentPlayer);
    if (replaying()) send(EnableReplay{true});
  });
}

void Controller::State::playAnswer(const RecordRef& ref, const std::function<void(int)>& answer) {
  const HistoryRecord* rec = history.at(ref);
  if (!rec) return;
  playingRecord = ref;
  answer(rec->action.spot);
  playingRecord.reset();
}

void Controller::State::autoReplay(bool on) {
  for (TimerId id : autoReplaySteps) cancelTimer(id);
  autoReplaySteps.clear();
  if (!on) {
    send(EnableAutoPlay{true});
    return;
  }
  send(EnableAutoPlay{false});
  const int steps = stepsLeftInNight();
  if (resuming() && catchUpAtOnce) {
    finishCatchUp();
    return;
  }
  if (resuming()) offerToFinishCatchUp(steps);
  double delay = 0;
  for (int step = 1; step <= steps; ++step) {
    autoReplaySteps.push_back(later(delay, [this, step, steps] {
      finishRunningMoves();
      replay();
      if (resuming()) showCatchUp(step, steps);
    }));
    delay += kAutoReplayStepMs;
  }
  autoReplaySteps.push_back(later(delay, [this] {
    if (resuming()) {
      finishRunningMoves();
      endCatchUp();
    } else {
      runtime.busy().hide();
    }
  }));
}

int Controller::State::stepsLeftInNight() const {
  if (night < 1 || night > kNights) return 0;
  int steps = 0;
  const int first = slotOfMoveCount(moveCount);
  for (int s = first; s <= kSlots; ++s) {
    const int size = static_cast<int>(history.slot(night, s).size());
    steps += std::max(0, size - (s == first ? replayCursor : 1) + 1);
  }
  return steps;
}

void Controller::State::showCatchUp(int done, int total) {
  // Every catch-up offers to finish on a tap (offerToFinishCatchUp): the caption says so.
  runtime.busy().setCaption("Resuming: step " + std::to_string(done) + " of " + std::to_string(total) +
                            ", tap to finish");
}

void Controller::State::offerToFinishCatchUp(int total) {
  showCatchUp(0, total);
  // A tap plays what is left at once, each move landing without its
  // animation, and live play begins.
  runtime.busy().onTap([this] {
    if (resuming()) finishCatchUp();
  });
}

void Controller::State::finishCatchUp() {
  for (TimerId id : autoReplaySteps) cancelTimer(id);
  autoReplaySteps.clear();
  for (int left = stepsLeftInNight(); left > 0; --left) {
    finishRunningMoves();
    replay();
  }
  finishRunningMoves();
  endCatchUp();
}

void Controller::State::rewind() {
  send(EnableRewind{false});
  // One action back; the cursor then stands on its record, so the next step
  // forward plays exactly that action again (entry-less clues after it were
  // taken back with it and play again after it).
  if (auto ref = undoOnce()) {
    if (ref->night == night && ref->slot == slotOfMoveCount(moveCount))
      replayCursor = static_cast<int>(ref->index) + 1;
  }
  const bool more = !undoStack.empty();
  later(kRewindFollowUpMs, [this, more] {
    if (more) send(EnableRewind{true});
    send(EnableReplay{true});
  });
}

}  // namespace nt::game
