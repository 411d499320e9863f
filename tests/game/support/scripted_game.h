#pragma once
// Short scripted games on the real board for the controller's focused tests:
// each helper plays one action as the views would, lets it land, and says
// whether the controller took it. Spots named here are places on the real
// board whose routes the scripts rely on.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/support/game_rig.h"

namespace nt::game::testing {

namespace spots {
// JackSpots 1 and 7 are joined through crossing 3 alone; 7 and 6 through 3
// and 2; 7 reaches 25 only through crossing 41, whose neighbours include 22.
inline constexpr int kA = 1, kB = 7, kC = 6, kBehind41 = 25;
inline constexpr int kCrossing41 = 41, kNext41 = 22;
// Crossing 5 steps to crossing 4, which touches JackSpot 1.
inline constexpr int kBeside1From = 5, kBeside1 = 4;
// Crossings away from all of the above.
inline constexpr std::array<int, 4> kFar = {200, 210, 220, 230};
inline constexpr int kHideout = 150;
}  // namespace spots

// A tap on a spot area, then the table at rest. True when accepted.
bool jackTo(GameRig& rig, int spot);
bool detectiveTo(GameRig& rig, int detective, int crossing);
// Selects each detective in turn and places it; true when all were accepted.
bool placeDetectives(GameRig& rig, const std::array<int, 5>& crossings);
void endTurn(GameRig& rig);
void undo(GameRig& rig);

// setupBoard, the hideout, KILL at `moveCount`, the crime on `crime`, Jack's
// end of turn, the detectives placed on `crossings` and their end of turn:
// Jack to move in play.
void openNight1(GameRig& rig, int crime, const std::array<int, 5>& crossings, int moveCount = 5);

// Shuttles Jack between kA and kB, the detectives passing, until it is
// Jack's turn at `moveCount`. Gives false as soon as a move is refused.
bool shuttleTo(GameRig& rig, int moveCount);

// Night 1 with the crime on kB and detective 1 on kBeside1From: Jack goes
// kB -> kA, both sides end a turn, Jack goes back to kB and ends his turn.
// The detectives are then to move at move 7, detective 1 one step from the
// trail Jack left on kA. False as soon as a move is refused.
bool playToTheDetectivesBesideTheTrail(GameRig& rig);

// Copies `played`'s history file into `watch`, opens its replay and plays it
// automatically to the end. False when it does not come to rest.
bool watchTheReplayOf(const GameRig& played, GameRig& watch);

// The saved file as JSON (null when missing or not JSON).
nlohmann::json savedJson(const GameRig& rig, const std::string& name);

// The records of one slot of the controller's recorded game, as their kinds.
std::vector<std::string> kindsIn(const GameHistory& h, int night, int slot);
int countRecords(const GameHistory& h, RecordKind kind);

bool blocked(GameRig& rig, int crossing);

}  // namespace nt::game::testing
