#pragma once
// Whether a saved-game file in the documents directory holds a game the app
// can use. The menu treats a file that cannot be read, or holds no game, as
// absent, and leaves it on disk untouched.
#include <string>

#include "framework/json_store.h"
#include "game/board/board_data.h"

namespace nt::pages {

bool holdsSavedGame(const JsonStore& store, const std::string& fileName, const game::BoardData& board);

}  // namespace nt::pages
