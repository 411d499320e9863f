/*
 * Loads the file and parses it against the sizes of the board's two lists; a failed load and a
 * parse without a history both give false.
 */
#include "pages/saved_game_check.h"

#include "game/game_history.h"

namespace nt::pages {

bool holdsSavedGame(const JsonStore& store, const std::string& fileName, const game::BoardData& board) {
  const auto loaded = store.load(fileName);
  if (!loaded) return false;
  const auto parsed = game::GameHistory::fromJson(*loaded.value, static_cast<int>(board.jack.size()),
                                                  static_cast<int>(board.detective.size()));
  return parsed.history.has_value();
}

}  // namespace nt::pages
