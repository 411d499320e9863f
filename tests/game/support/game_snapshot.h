#pragma once
// Everything a player can see of a game and every rule reads, taken from a
// table at rest, so that a live game, its resumed copy and its replay can be
// compared field by field with readable differences.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/support/game_rig.h"

namespace nt::game::testing {

struct MarkerState {
  bool inplay = false;
  bool active = false;
  int moves = 0;
  int spot = 0;
  double x = 0, y = 0, alpha = 0;
};

struct GameSnapshot {
  int night = 0, moveCount = 0, activeDetective = 0, jackPosition = 0;
  Side currentPlayer = Side::Jack;
  int carriageActive = 0;
  bool alleyActive = false;
  int carriageCount = 0, alleyCount = 0, crimeTarget = 0, crimeCount = 0, hideout = 0;
  std::vector<int> crimeSpots;
  std::set<int> blocked;
  MarkerState jack;
  std::array<MarkerState, 5> detectives;
  std::map<int, std::pair<TokenType, bool>> tokens;
  std::vector<int> searched;  // the night's searched marks
  bool waitOverlay = false;
  std::string history;  // JSON text
  std::size_t undoDepth = 0;
};

GameSnapshot snapshot(GameRig& rig);

// What a comparison leaves out, each for a reason the caller names.
struct Allowances {
  bool detectiveMoves = false;   // compare none of the detectives' moves
  std::set<int> movesOf;         // or leave out these detectives' moves only
  bool undoDepth = true;         // leave the number of undo entries out
  bool moveCountAndOverlay = false;
  bool waitOverlay = false;
  bool activeDetective = false;
  bool tokenSelection = false;  // carriageActive and alleyActive
  // Undo entries the copy lacks when the undo depth is compared: a replayed
  // clue of the open board places its token without an entry of its own.
  std::size_t entrylessClues = 0;
};

// The differences, one line each; empty when the two agree.
std::vector<std::string> differences(const GameSnapshot& want, const GameSnapshot& got, const Allowances& allow);

}  // namespace nt::game::testing
