#pragma once
// Draws from the players' generator that give the same numbers on every
// platform: the standard library's distributions are free to differ
// between implementations (the desktop's and the browser's do), the
// generator's own output is not, and a game resumed elsewhere must play on
// as it would have.
#include <cstdint>
#include <random>

namespace nt::game::players {

// 0..n-1 (n > 0), by the high bits of one output (a bias below 2^-40).
inline std::uint64_t drawBelow(std::mt19937_64& rng, std::uint64_t n) {
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(rng()) * n) >> 64);
}

// In [0, 1).
inline double drawUnit(std::mt19937_64& rng) { return static_cast<double>(rng() >> 11) * 0x1.0p-53; }

}  // namespace nt::game::players
