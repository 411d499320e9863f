// The recorded game and the two saved-game files: appending records, the
// resume file kept in step with every change, the history file of a
// finished game, and reading a saved game back.
#include "framework/helper.h"
#include "game/controller_state.h"
#include "game/saved_game_files.h"

namespace nt::game {

HistoryAction Controller::State::actionNow() const {
  HistoryAction a;
  a.currentPlayer = sideName(currentPlayer);
  a.activeDetective = activeDetective;
  a.nightCount = night;
  // Records above move 20 (a carriage taken on move 20) file into slot 20.
  a.moveCount = slotOfMoveCount(moveCount);
  return a;
}

RecordRef Controller::State::record(RecordKind kind, HistoryAction action) {
  const RecordRef ref = history.append(night, moveCount, {kind, std::move(action)});
  recordChanged();
  return ref;
}

void Controller::State::recordChanged() {
  resumeFileCurrent = false;
  autosave();
}

void Controller::State::autosave() {
  // Live play only, from night 1 on, and never after the game is over (its
  // resume file is gone by then). A save that fails is tried again at the
  // next change or push; the game goes on either way.
  if (!live() || over() || night < 1 || moveCount < 1) return;
  if (resumeFileCurrent) return;  // a push with no new record: the file holds it already
  const auto saved = runtime.store().save(runtime.build().resumeFileName(), history.toJson());
  if (saved) {
    resumeFileCurrent = true;
    retirePreviousResumeFile();
  } else {
    debug("[controller][autosave] Resume file not saved: " + saved.reason);
  }
}

void Controller::State::writeHistoryFile() {
  const auto saved = runtime.store().save(runtime.build().historyFileName(), history.toJson());
  if (!saved) debug("[controller][endGame] History file not saved: " + saved.reason);
}

void Controller::State::deleteSavedFile(const std::string& name) {
  helper::deleteFile(runtime.files(), name, Directory::Documents);
}

void Controller::State::removeResumeFile() {
  deleteSavedFile(runtime.build().resumeFileName());
  retirePreviousResumeFile();
}

void Controller::State::retirePreviousResumeFile() {
  if (previousResumeRetired) return;
  previousResumeRetired = true;
  // One that cannot be read is never offered, and stays as the player left it.
  const std::string previous = runtime.build().previousResumeFileName();
  if (previous != runtime.build().resumeFileName() && holdsSavedGame(runtime.store(), previous, *board))
    deleteSavedFile(previous);
}

std::optional<GameHistory> Controller::State::loadSavedGame(const std::string& currentFileName,
                                                            const std::string& previousFileName) {
  loadProblem.clear();
  const std::string fileName = savedFileToRead(runtime.files(), currentFileName, previousFileName);
  const auto loaded = runtime.store().load(fileName);
  if (!loaded) {
    loadProblem = fileName + ": " + loaded.reason;
    return std::nullopt;
  }
  auto parsed = GameHistory::fromJson(*loaded.value, graph.jackCount(), graph.detectiveCount());
  if (!parsed.history) {
    loadProblem = fileName + ": " + parsed.reason;
    return std::nullopt;
  }
  return std::move(parsed.history);
}

}  // namespace nt::game
