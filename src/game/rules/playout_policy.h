#pragma once
// The player of random playouts, for speed: a look-ahead plays thousands of
// nights from one state, and listing every legal action at every step (238
// placements of a detective, to take one) costs more than the step itself.
// It chooses as the random player does, a kind of action at random among
// the kinds the state allows and then one action of that kind, ending the
// game only when nothing else can be done; but it draws that one action
// straight from the state instead of from the whole list, and it treats the
// tokens as a real player would: Jack chooses the carriage or the alley only
// when no token is chosen yet and the token leaves him a move, and once it
// is chosen he moves with it (put back only when it leaves no move at all,
// a state it never leads to itself). The random player spends about half
// of a night taking a token and putting it back.
//
// Every action it gives is one legalActions lists; the game reaches its end
// by the rules, a Jack hemmed in ending it as with the random player.
#include <random>

#include "game/rules/rules.h"

namespace nt::game::rules {

// The state must not be over.
Action playoutAction(const Rules& rules, const GameState& state, std::mt19937_64& rng);

// Plays `state` on with playoutAction, in place, until the game is over or
// the night has changed; gives the number of actions played.
int playOutNight(const Rules& rules, GameState& state, std::mt19937_64& rng);

}  // namespace nt::game::rules
