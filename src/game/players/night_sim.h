#pragma once
// The rest of a night played out fast, for the strong players' searches:
// only the pieces, Jack's hideout and tokens, the move count and what the
// detectives can know of him, kept as a set of spots he may be on that
// grows with each of his moves and loses every spot a search finds empty.
// Jack runs for home keeping away from the detectives, now and then at
// random; each detective heads for a spot he may be on and searches the
// spots beside it that he may be on, guessing among them. The detectives
// never read where he is: a guess finds him only by falling on his spot.
#include <array>
#include <cstdint>
#include <random>

#include "game/players/board_tables.h"
#include "game/rules/game_state.h"
#include "game/spot_set.h"

namespace nt::game::players {

struct NightSim {
  int jack = 0;
  int hideout = 0;
  std::array<int, rules::kDetectives> detectives{};  // crossings, 0 before a placement
  int moveCount = 0;  // the count of the turn under way
  int carriages = 0;
  int alleys = 0;
  SpotSet possible;   // where the detectives think he can be
};

class NightPlayout {
 public:
  explicit NightPlayout(const BoardTables& tables) : t_(tables) {}

  // The detectives from `firstDetective` on play the turn under way, then
  // the night goes on to its end: 1 when the detectives win it (an arrest,
  // Jack out of moves or cornered), 0 when he reaches the hideout.
  double fromDetectivesTurn(NightSim sim, int firstDetective, std::mt19937_64& rng) const;
  // From Jack's turn at sim.moveCount, before his move.
  double fromJacksTurn(NightSim sim, std::mt19937_64& rng) const;

  // One detective's turn: a move toward a spot he may be on and a guess.
  // Gives true when the guess finds him.
  bool detectiveActs(NightSim& sim, int i, std::mt19937_64& rng) const;
  // The detectives' spread of what they know after a move of Jack of this kind.
  void widen(NightSim& sim, bool carriage, bool alley) const;

 private:
  // Jack's move; false when he has none that keeps him in the game.
  enum class JackResult { Home, Moved, Lost };
  JackResult jackActs(NightSim& sim, std::mt19937_64& rng) const;
  SpotSet blockade(const NightSim& sim) const;

  const BoardTables& t_;
};

// The k-th member (0-based) of a set.
int nthSpot(const SpotSet& set, int k);

}  // namespace nt::game::players
