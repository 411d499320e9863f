#pragma once
// An independent judge of one trail against what the detectives saw: each
// move is checked with the route search itself (RouteFinder::jackRoute with
// the move's blockade) or the alley lists, and each search fact against the
// spots the trail had passed. The knowledge tests hold the knowledge's sets
// and its drawn trails against it.
#include <string>
#include <vector>

#include "game/knowledge/public_view.h"
#include "game/routes.h"

namespace nt::game::knowledge::testing {

// Whether one move of that kind and blockade goes from `from` to `to`
// (the carriage's way back is the trail's business, not the move's).
bool moveFits(const RouteFinder& routes, const JackStep& step, int from, int to);

// Empty when the trail (the crime, then a spot after each move) fits the
// night; else what does not.
std::string trailMisfit(const RouteFinder& routes, const PublicNight& night, const std::vector<int>& trail);

}  // namespace nt::game::knowledge::testing
