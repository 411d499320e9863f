/*
 * Picks between two saved-game names by which file exists, and tests a file by parsing it as a
 * history for the given board.
 */
#include "game/saved_game_files.h"

#include "framework/helper.h"
#include "game/game_history.h"

namespace nt::game {

std::string savedFileToRead(const Files& files, const std::string& current, const std::string& previous) {
  // Existence alone decides: a current file that cannot be parsed still hides the previous one.
  if (helper::fileExists(files, current, Directory::Documents)) return current;
  if (helper::fileExists(files, previous, Directory::Documents)) return previous;
  return current;
}

bool holdsSavedGame(const JsonStore& store, const std::string& fileName, const BoardData& board) {
  const auto loaded = store.load(fileName);
  if (!loaded) return false;
  const auto parsed = GameHistory::fromJson(*loaded.value, static_cast<int>(board.jack.size()),
                                            static_cast<int>(board.detective.size()));
  return parsed.history.has_value();
}

}  // namespace nt::game
