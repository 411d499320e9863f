#pragma once
// What the controller keeps of a game besides the table: the undo stack of
// the night, the recorded game (which the resume and history files hold),
// whether the resume file is up to date with it, and why the last file
// could not be used.
#include <string>
#include <vector>

#include "game/game_history.h"
#include "game/undo_entry.h"

namespace nt::game {

struct ControllerRecording {
  std::vector<UndoEntry> undoStack;
  GameHistory history;
  bool resumeFileCurrent = false;  // the resume file holds the recorded game as it is
  // This version's resume file was written or removed, and the previous
  // version's, which would be offered again, is gone.
  bool previousResumeRetired = false;
  std::string loadProblem;
};

}  // namespace nt::game
