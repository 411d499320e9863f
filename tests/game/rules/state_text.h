#pragma once
// A game state as short text, and the fields in which two states differ,
// for failure messages.
#include <string>

#include "game/rules/game_state.h"

namespace nt::game::rules::testing {

std::string stateText(const GameState& s);
std::string stateDifferences(const GameState& want, const GameState& got);

}  // namespace nt::game::rules::testing
