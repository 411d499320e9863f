#pragma once
// A set of JackSpots or of crossings by number (bit n is spot n; 0 unused),
// in four machine words: the game model and the detectives' knowledge
// intersect and walk these in their inner loops, so they copy, combine and
// iterate without allocating.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace nt::game {

inline constexpr int kMaxSpotNumber = 255;

class SpotSet {
 public:
  static constexpr std::size_t kWords = (kMaxSpotNumber + 1) / 64;

  bool test(int n) const { return (w_[word(n)] >> bit(n)) & 1u; }
  void set(int n) { w_[word(n)] |= std::uint64_t{1} << bit(n); }
  void reset(int n) { w_[word(n)] &= ~(std::uint64_t{1} << bit(n)); }
  void clear() { w_ = {}; }
  bool none() const {
    for (auto x : w_)
      if (x) return false;
    return true;
  }
  bool any() const { return !none(); }
  int count() const {
    int c = 0;
    for (auto x : w_) c += std::popcount(x);
    return c;
  }
  // The k-th member (0-based), ascending; k must be below count(). A random
  // pick of one member draws k, without listing the set.
  int nth(int k) const {
    for (std::size_t i = 0; i < kWords; ++i) {
      std::uint64_t x = w_[i];
      const int here = std::popcount(x);
      if (k >= here) {
        k -= here;
        continue;
      }
      for (; k > 0; --k) x &= x - 1;
      return static_cast<int>(i * 64 + static_cast<std::size_t>(std::countr_zero(x)));
    }
    return 0;
  }
  // Calls f(n) for every n in the set, ascending.
  template <class F>
  void forEach(F f) const {
    for (std::size_t i = 0; i < kWords; ++i)
      for (std::uint64_t x = w_[i]; x; x &= x - 1) f(static_cast<int>(i * 64 + static_cast<std::size_t>(std::countr_zero(x))));
  }

  SpotSet& operator|=(const SpotSet& o) {
    for (std::size_t i = 0; i < kWords; ++i) w_[i] |= o.w_[i];
    return *this;
  }
  SpotSet& operator&=(const SpotSet& o) {
    for (std::size_t i = 0; i < kWords; ++i) w_[i] &= o.w_[i];
    return *this;
  }
  // Everything of this set that is not in `o`.
  SpotSet without(const SpotSet& o) const {
    SpotSet r = *this;
    for (std::size_t i = 0; i < kWords; ++i) r.w_[i] &= ~o.w_[i];
    return r;
  }
  friend SpotSet operator|(SpotSet a, const SpotSet& b) { return a |= b; }
  friend SpotSet operator&(SpotSet a, const SpotSet& b) { return a &= b; }
  bool operator==(const SpotSet&) const = default;

 private:
  static std::size_t word(int n) { return static_cast<std::size_t>(n) >> 6; }
  static unsigned bit(int n) { return static_cast<unsigned>(n) & 63u; }
  std::array<std::uint64_t, kWords> w_{};
};

}  // namespace nt::game
