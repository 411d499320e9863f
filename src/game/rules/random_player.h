#pragma once
// The simplest player: a kind of action at random among the kinds the state
// allows, then one action of that kind. Choosing the kind first keeps a
// placement among 238 crossings from drowning out a search or the end of a
// turn. Random playouts, the knowledge's tests and the arena's "random"
// level play this way; ending the game is left out while anything else can
// be done, so games run to their end by the rules; but a Jack hemmed in,
// with no move even with a token chosen, ends it.
#include <array>
#include <random>
#include <vector>

#include "game/rules/rules.h"

namespace nt::game::rules {

// `buffer` is reused between calls; the state must not be over.
Action randomAction(const Rules& rules, const GameState& state, std::mt19937_64& rng, std::vector<Action>& buffer);

}  // namespace nt::game::rules
