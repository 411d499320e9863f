#pragma once
// The undo stack's entries: one per action, each a list of small records
// that say, in order, how to take the action back.
#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/geometry.h"
#include "game/game_history.h"
#include "game/side.h"

namespace nt::game {

enum class UndoAction {
  ToggleCurrentPlayer,  // TurnTarget
  Move,                 // JackMoveTarget or DetectiveMoveTarget
  InPlay,               // Jack: none; a detective: its number
  Clue,                 // Jack: the JackSpot the token went on; a detective: ClueTarget
  Carriage,             // carriage count before the token was spent
  Alley,                // alley count before the token was spent
  Enable,               // the name of the event to send with enabled true
  Disable,              // ... with enabled false
  Toggle,               // select the carriage again, from the JackSpot its move began at
  MoveCount,            // the move count before the carriage advanced it
  Unblock,              // UnblockTarget
  Searched,             // a detective: the JackSpot whose searched mark goes
  DetectiveMoves,       // a detective: MovesTarget, the moves before an answer ended the turn
};

struct TurnTarget {
  int jackMoveCount = 0;
  std::array<int, 5> detectiveMoveCount{};
  int moveCount = 0;
};

struct JackMoveTarget {
  int id = 0;  // jackPosition before the move
  std::optional<Point> stood;  // where his marker stood, none for its place of waiting
  bool crime = false;  // the move was a crime placement
};

struct DetectiveMoveTarget {
  int detective = 0;
  int id = 0;  // the crossing stood on before, 0 for none
  std::optional<Point> stood;  // where its marker stood, none for its place of waiting
  int moves = 0;  // steps of the move
};

struct UnblockTarget {
  int unblock = 0;  // the crossing moved to
  int block = 0;    // the crossing left, 0 for none
};

struct ClueTarget {
  int detective = 0;
  int spot = 0;
  int moves = 0;  // the detective's moves before the search
};

struct MovesTarget {
  int detective = 0;
  int moves = 0;
};

using UndoTarget = std::variant<std::monostate, int, std::string, TurnTarget, JackMoveTarget,
                                DetectiveMoveTarget, UnblockTarget, ClueTarget, MovesTarget>;

struct UndoRecord {
  Side player = Side::Jack;
  UndoAction action = UndoAction::Move;
  UndoTarget target;
};

struct UndoEntry {
  std::vector<UndoRecord> records;
  // The history record of the action, live or replayed; undo in live play
  // removes it together with the entry-less records that follow it.
  std::optional<RecordRef> record;

  void add(Side player, UndoAction action, UndoTarget target = {}) {
    records.push_back({player, action, std::move(target)});
  }
};

}  // namespace nt::game
