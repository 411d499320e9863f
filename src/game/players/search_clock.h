#pragma once
// Runs a search's playouts within a budget: exactly `iterations` when set,
// else slices of playouts until `ms` have passed. The clock is read only
// between slices.
#include <chrono>

#include "game/players/player.h"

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

}  // namespace nt::game::players
