#pragma once
// A decision worked out over several calls, for a caller without threads
// that must hand each frame back quickly: each call of decide() with the
// same table, seed and budget runs at most `slice` more playouts of the
// decision's searches, and keeps where each search stands here (its tallies
// and its random numbers). Until every search has run its whole budget the
// call's answer is not the decision's (`unfinished`); the call that runs the
// last playouts gives exactly what one call would have.
#include <cstddef>
#include <random>
#include <vector>

namespace nt::game::players {

// What a search has played out: each choice's summed value and tries, the
// playouts so far, and its random numbers where the last playout left them.
struct SearchTally {
  SearchTally(std::size_t choices, std::uint64_t seed) : value(choices, 0), tries(choices, 0), rng(seed) {}
  std::vector<double> value, tries;
  int total = 0;
  std::mt19937_64 rng;
};

struct SearchSlices {
  explicit SearchSlices(int playoutsPerCall) : slice(playoutsPerCall) {}

  // Before each call of decide().
  void beginCall() {
    next = 0;
    left = slice;
    unfinished = false;
  }

  int slice;
  // Set by a call that ran out of playouts before a search's budget.
  bool unfinished = false;
  // The searches of the decision in the order it makes them.
  std::vector<SearchTally> searches;
  std::size_t next = 0;  // the search the call comes to next
  int left = 0;          // playouts this call may still run
};

}  // namespace nt::game::players
