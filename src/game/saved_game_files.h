#pragma once
// Which saved-game file to read, and whether one holds a game. A player who
// upgrades in the middle of a game still has the previous version's files
// (the names carry the version): they are read while this version's are
// absent, and hold open board games.
#include <string>

#include "framework/files.h"
#include "framework/json_store.h"
#include "game/board/board_data.h"

namespace nt::game {

// This version's file when it exists, else the previous version's when that
// exists, else this version's (which then reads as missing).
std::string savedFileToRead(const Files& files, const std::string& current, const std::string& previous);

// Whether the file in the documents directory holds a game the board can
// play; one that cannot be read, or holds no game, counts as none.
bool holdsSavedGame(const JsonStore& store, const std::string& fileName, const BoardData& board);

}  // namespace nt::game
