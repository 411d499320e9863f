#include "game/seats.h"

namespace nt::game {

Seats seatWith(Seats seats, Side side, std::optional<players::Level> level) {
  auto& mine = side == Side::Jack ? seats.jack : seats.detectives;
  auto& other = side == Side::Jack ? seats.detectives : seats.jack;
  mine = level;
  if (level) other.reset();
  return seats;
}

bool offers(const Seats& seats, GameMode mode) { return mode == GameMode::Hidden || !seats.computerPlays(); }

bool breaksRules(const Seats& seats) { return seats.jack && seats.detectives; }

GameSetup newGameSetup(const Seats& seats, GameMode mode, std::uint32_t seed) {
  // Of two computer sides (never offered) Jack's is kept, the one the
  // people at the table could not play without.
  const Seats fair = breaksRules(seats) ? seatWith(seats, Side::Jack, seats.jack) : seats;
  GameSetup setup;
  setup.mode = offers(fair, mode) ? mode : GameMode::Hidden;
  setup.computerJack = fair.jack;
  setup.computerDetectives = fair.detectives;
  if (fair.computerPlays()) setup.seed = seed;
  return setup;
}

}  // namespace nt::game
