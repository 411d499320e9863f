/*
 * Judges a trail in two passes: first its start, length and moves, then each search against the
 * trail as it stood at that moment. trailMisfit stops at the first failure, so the length check
 * protects the indexing of steps that follows it.
 */
#include "game/knowledge/trail_check.h"

#include <algorithm>

namespace nt::game::knowledge::testing {

bool moveFits(const RouteFinder& routes, const JackStep& step, int from, int to) {
  const bool carriage = step.kind == StepKind::CarriageFirst || step.kind == StepKind::CarriageSecond;
  if (step.kind == StepKind::Alley) {
    const auto& n = routes.graph().jack(from).neighbors;
    if (std::find(n.begin(), n.end(), to) != n.end()) return true;
  }
  // An alley step to a spot that is no listed neighbour also ends up here, and counts as a walk
  // under the same blockade.
  return routes.jackRoute(from, to, carriage, step.blocked).has_value();
}

std::string trailMisfit(const RouteFinder& routes, const PublicNight& night, const std::vector<int>& trail) {
  if (night.crimes.empty() || trail.empty() || trail.front() != night.crimes.back()) return "not from the crime";
  if (trail.size() != night.steps.size() + 1) return "not one spot per move";
  for (std::size_t k = 1; k < trail.size(); ++k) {
    const JackStep& step = night.steps[k - 1];
    if (!moveFits(routes, step, trail[k - 1], trail[k])) return "move " + std::to_string(k) + " is not legal";
    if (step.kind == StepKind::CarriageSecond && k >= 2 && night.steps[k - 2].kind == StepKind::CarriageFirst &&
        trail[k] == trail[k - 2])
      return "the carriage came back";
  }
  for (const SearchFact& f : night.searches) {
    // One past the last spot reached by then: afterSteps 2 covers trail[0] to trail[2], the crime
    // included. afterSteps must not exceed the number of moves.
    const auto upTo = trail.begin() + f.afterSteps + 1;
    const bool passed = std::find(trail.begin(), upTo, f.spot) != upTo;
    const bool there = trail[static_cast<std::size_t>(f.afterSteps)] == f.spot;
    const bool fits = f.finding == Finding::Clue      ? passed
                      : f.finding == Finding::Nothing ? !passed
                      : f.finding == Finding::NoOneHere ? !there
                                                        : there;
    if (!fits) return "the search of " + std::to_string(f.spot) + " after " + std::to_string(f.afterSteps) + " moves";
  }
  return {};
}

}  // namespace nt::game::knowledge::testing
