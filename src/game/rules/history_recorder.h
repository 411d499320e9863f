#pragma once
// The recorded game of a game played on the rules model, as the controller
// records it when the same actions are played on the table: a record for
// each tap (crimes, Jack's moves, the detectives' placements and moves),
// each turn's end, entering the hideout, each answer of Hidden Jack's
// search question and the game's end, with the fields the controller takes
// as the state stands before it acts. What leaves no record of its own (WAIT,
// a chosen token, a selected detective, the question itself) shows in the
// fields of the records that follow. The app's Watch Replay plays it.
#include "game/game_history.h"
#include "game/rules/action.h"
#include "game/rules/game_state.h"

namespace nt::game::rules {

class HistoryRecorder {
 public:
  explicit HistoryRecorder(Mode mode);

  // `action` taken in `before`, leading to `after`.
  void record(const GameState& before, const Action& action, const GameState& after);

  const GameHistory& history() const { return history_; }

 private:
  void append(const GameState& at, RecordKind kind, HistoryAction a);

  GameHistory history_;
};

}  // namespace nt::game::rules
