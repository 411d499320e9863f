#pragma once
// Who plays each side of a new game: people, or the computer at a level.
// New Game asks it beside the mode, and the rules of the choice live here so
// that the screen, the settings and the game's set-up agree: the computer
// plays only Hidden Jack (on the open board its detectives would see Jack,
// and a person playing against computer Jack would see his moves), and never
// both sides (the arena is where it plays itself).
#include <cstdint>
#include <optional>

#include "game/game_history.h"
#include "game/game_mode.h"
#include "game/players/level.h"
#include "game/side.h"

namespace nt::game {

struct Seats {
  std::optional<players::Level> jack;        // none: a person plays Jack
  std::optional<players::Level> detectives;  // none: people play the detectives

  bool computerPlays() const { return jack || detectives; }
  bool operator==(const Seats&) const = default;
};

// The seats with `side` given to the computer at `level`, or to people. The
// computer taking one side gives the other back to people.
Seats seatWith(Seats seats, Side side, std::optional<players::Level> level);

// Whether a game with these seats may be played in `mode`.
bool offers(const Seats& seats, GameMode mode);

// True when the seats break a rule of the choice (a hand-edited file).
bool breaksRules(const Seats& seats);

// The set-up a new game begins with: a mode the seats do not allow gives
// way to Hidden Jack, and the seed is kept only where the computer plays
// (a people's game has no use for one, and its files stay as they were).
GameSetup newGameSetup(const Seats& seats, GameMode mode, std::uint32_t seed);

}  // namespace nt::game
