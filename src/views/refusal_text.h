#pragma once
// What the HUD says when the rules refuse a tap on the map: a few words on
// why, beside the red flash. Empty when the tap says nothing itself: a
// JackSpot tapped on the detectives' turn is a search, and the search's
// outcome is what the players hear about.
#include <string_view>

#include "game/move.h"

namespace nt::views {

std::string_view refusalText(game::Side side, game::Refusal why);

}  // namespace nt::views
