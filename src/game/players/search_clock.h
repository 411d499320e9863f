#pragma once
// Runs a search's playouts within a budget: exactly `iterations` when set,
// else slices of playouts until `ms` have passed. The clock is read only
// between slices. A decision spread over calls (search_slices.h) runs its
// searches' iterations a slice at a time, each resuming its saved tally.
#include <algorithm>
#include <chrono>

#include "game/players/player.h"
#include "game/players/search_slices.h"

namespace nt::game::players {

template <class F>
int runSearch(const Budget& budget, F playoutOnce) {
  if (budget.iterations > 0) {
    for (int k = 0; k < budget.iterations; ++k) playoutOnce();
    return budget.iterations;
  }
  constexpr int kSlice = 16;
  const auto start = std::chrono::steady_clock::now();
  int done = 0;
  do {
    for (int k = 0; k < kSlice; ++k) playoutOnce();
    done += kSlice;
  } while (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() < budget.ms);
  return done;
}

// The tally a search of `choices` keeps: `fresh` for a decision made in one
// call, else the one this search saved in an earlier call (`fresh` the first time).
inline SearchTally& tallyOf(const Decision& decision, SearchTally& fresh) {
  SearchSlices* slices = decision.slices;
  if (!slices || decision.budget.iterations <= 0) return fresh;
  if (slices->next == slices->searches.size()) slices->searches.push_back(fresh);
  return slices->searches[slices->next++];
}

// The search's playouts on its tally, `playoutOnce(tally)` each: the whole
// budget in one call, or what this call's slice has left of it.
template <class F>
void runSearch(const Decision& decision, SearchTally& tally, F playoutOnce) {
  SearchSlices* slices = decision.slices;
  if (!slices || decision.budget.iterations <= 0) {
    runSearch(decision.budget, [&] { playoutOnce(tally); });
    return;
  }
  const int run = std::min(decision.budget.iterations - tally.total, slices->left);
  for (int k = 0; k < run; ++k) playoutOnce(tally);
  slices->left -= run;
  if (tally.total < decision.budget.iterations) slices->unfinished = true;
}

}  // namespace nt::game::players
