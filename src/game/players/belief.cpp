/*
 * Draws whole trails that fit the public view and turns how often each spot turns up into chances.
 * factsSeed folds the view into the game's seed, and Belief::of starts its generator from the
 * result, so an unchanged view repeats the same draws.
 */
#include "game/players/belief.h"

#include "game/players/player.h"

namespace nt::game::players {

std::uint64_t factsSeed(const knowledge::PublicView& view, std::uint64_t gameSeed) {
  std::uint64_t h = gameSeed;
  auto mix = [&](std::uint64_t v) { h = decisionSeed(h, v); };
  for (const auto& night : view.nights) {
    // The count goes in before the items, so that the same numbers split differently between lists
    // mix differently.
    mix(night.crimes.size());
    for (int c : night.crimes) mix(static_cast<std::uint64_t>(c));
    mix(night.steps.size());
    for (const auto& step : night.steps) mix(static_cast<std::uint64_t>(step.kind));
    for (const auto& f : night.searches)
      mix(static_cast<std::uint64_t>(f.spot) << 16 | static_cast<std::uint64_t>(f.finding) << 8 |
          static_cast<std::uint64_t>(f.afterSteps));
  }
  return h;
}

Belief Belief::of(const knowledge::Knowledge& knowledge, const PublicTable& table, std::uint64_t gameSeed) {
  Belief b;
  b.possibleNow = knowledge.possibleNow();
  b.hideouts = knowledge.possibleHideouts();
  // The two spot sets are already filled here; only the chances and draws stay empty, with known
  // false.
  if (!table.jackInPlay() || b.possibleNow.none() || knowledge.nights() == 0) return b;
  std::mt19937_64 rng(factsSeed(table.view(), gameSeed));
  for (int k = 0; k < kDraws; ++k) {
    auto trail = knowledge.sampleTrail(rng);
    if (!trail || trail->empty()) break;
    b.now[static_cast<std::size_t>(trail->back())] += 1.0 / kDraws;
    // A set, so that a spot passed twice in one trail adds its 1/160 once. The loop starts at 1
    // and leaves out the spot the trail begins on.
    SpotSet on;
    for (std::size_t i = 1; i < trail->size(); ++i) on.set((*trail)[i]);
    on.forEach([&](int s) { b.trail[static_cast<std::size_t>(s)] += 1.0 / kDraws; });
    b.draws.push_back(std::move(*trail));
  }
  b.known = !b.draws.empty();
  return b;
}

}  // namespace nt::game::players
