#pragma once
// A new game's set-up on its way from the menu to the game board, as the
// board scene's parameters ("mode", and where the computer plays "jack" or
// "detectives" with its level and "seed"), and the seed it is drawn from.
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/game_history.h"

namespace nt::pages {

nlohmann::json newGameParams(const game::GameSetup& setup);
// The set-up the parameters give, held to the rules of the seats; what is
// missing or unreadable is left as a people's open board has it.
game::GameSetup setupOfParams(const nlohmann::json& params);

// The seed of a new game the computer plays in: `fixed` when the run was
// given one (a script or a test replaying a game), else drawn afresh.
std::uint32_t newGameSeed(std::optional<std::uint32_t> fixed);

}  // namespace nt::pages
