#pragma once
// Who makes the controller's moves, and the steps of the two drivers that
// are not the players: a resume catching up on its night and a replay
// (where it stands in the recorded game, its timed steps, the recorded tap
// still flashing, the record a step is acting on).
#include <optional>
#include <vector>

#include "framework/timers.h"
#include "game/game_history.h"
#include "game/move.h"

namespace nt::game {

struct ControllerDriving {
  // Who makes the moves: the players, a resume catching up on its night, or
  // a replay. Recording, saving and the overlays' questions are live play's.
  enum class Driver { Live, CatchingUp, Replay };
  Driver driver = Driver::Live;
  bool live() const { return driver == Driver::Live; }
  bool resuming() const { return driver == Driver::CatchingUp; }
  bool replaying() const { return driver == Driver::Replay; }

  bool catchUpAtOnce = false;  // this resume lands its moves without their animation
  int replayCursor = 1;
  int replayStartSlot = 0;
  std::vector<TimerId> autoReplaySteps;
  struct ReplayedTap {
    Move move;
    TimerId timer;
  };
  std::optional<ReplayedTap> replayedTap;      // a replayed tap's move, due when its flash is over
  std::optional<RecordRef> playingRecord;      // record a replay step is acting on
  std::vector<RecordRef> entrylessClues;       // replayed clues of this night (no undo entry)
  std::optional<TimerId> resumeLoadTimer;  // the resumed night's board, set up a moment after the start
  std::optional<TimerId> resumeAutoPlayTimer;
  struct PendingPlay {
    TimerId timer;
    RecordRef record;
  };
  std::optional<PendingPlay> pendingPlay;  // a replay step whose record plays next frame
};

}  // namespace nt::game
