#pragma once
// Every trail of one night that fits what the detectives saw, counted
// exactly: where Jack can be after each of his moves, and a trail drawn at
// random among the fitting ones.
//
// A trail starts on the crime with which he entered play and follows the
// night's moves, each by its kind with that move's blockade. A found clue
// says its spot is on the trail by the time it was found; CLUE finding
// nothing says the spot is not on it by then; a failed arrest says he is
// not there at that moment, the open board's question that he is. The
// clues make the facts reach back over the night, so the trails are
// followed as (spot, which found clues the trail has passed) pairs, forward
// through the moves and then counted backward from the last; a clue stops
// mattering once the step it was found at is behind, so the pairs stay few.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/board/board_graph.h"
#include "game/knowledge/public_view.h"
#include "game/routes.h"
#include "game/spot_set.h"

namespace nt::game::knowledge {

class NightTrails {
 public:
  // Found clues of one night beyond this many (more than any trail can pass)
  // make the night refused.
  static constexpr int kMaxClues = 40;

  NightTrails(const RouteFinder& routes, const PublicNight& night);

  // Empty when the night is refused (too many clues; facts no trail fits).
  const std::string& problem() const { return problem_; }
  // Whether he is on the board this night (he entered play).
  bool inPlay() const { return inPlay_; }
  // Where he can be after k of the night's moves, 0..moves(); empty sets
  // when he is not in play.
  int moves() const { return static_cast<int>(layers_.size()) - 1; }
  const SpotSet& possibleAfter(int k) const { return possible_[static_cast<std::size_t>(k)]; }
  const SpotSet& possibleNow() const { return possible_.back(); }
  // How many trails fit (a double: the number runs past 2^64 on long nights).
  double trailCount() const;

  // A fitting trail (the crime, then the spot after each move), each with
  // the same chance up to the rounding of the counts; none when no trail fits.
  std::optional<std::vector<int>> sampleTrail(std::mt19937_64& rng) const;

 private:
  using Key = std::uint64_t;  // spot | carriage origin << 8 | clues passed << 16
  struct Layer {
    std::vector<Key> keys;       // in the order the forward pass reached them
    std::vector<double> counts;  // fitting completions of each key
    // The moves to the next layer: key i leads to next.keys[edges[e]] for
    // e in [edgeBegin[i], edgeBegin[i + 1]).
    std::vector<std::uint32_t> edgeBegin;
    std::vector<std::uint32_t> edges;
  };
  // Where each key of the layer being built stands in it (open addressing):
  // a sort of every move's key was most of an update's time.
  class KeyIndex {
   public:
    void reset(std::size_t expected);
    // The key's index in `keys`, appended there when new.
    std::uint32_t find(Key key, std::vector<Key>& keys);

   private:
    static constexpr std::uint32_t kEmpty = 0xffffffffu;
    static std::size_t hash(Key k) { return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 32); }
    void grow(const std::vector<Key>& keys);
    std::vector<std::uint32_t> slots_;
    std::size_t used_ = 0;
  };
  struct Clue {
    int spot;
    int by;  // found after this many moves
  };

  // The keys one move (the k-th, 1-based) leads to from `key`, with their
  // facts checked; calls f(next key).
  template <class F>
  void successors(int k, Key key, F f) const;
  bool fitsAt(int k, int spot) const;
  Key settle(int k, int spot, int origin, std::uint64_t passed) const;
  const SpotSet& destinations(int k, int from) const;

  const RouteFinder& routes_;
  const BoardGraph& graph_;
  PublicNight night_;
  bool inPlay_ = false;
  std::string problem_;
  std::vector<Clue> clues_;
  std::vector<SpotSet> forbidden_;  // [k]: spots he cannot be on after k moves
  std::vector<int> required_;       // [k]: the spot he must be on, or 0
  std::vector<std::uint64_t> dueBy_;  // [k]: the clues found at k (passed by then)
  std::vector<std::uint64_t> live_;   // [k]: clues still to be checked after k
  mutable std::vector<std::vector<SpotSet>> dest_;  // [k][from], filled as asked
  mutable std::vector<std::vector<bool>> destKnown_;
  std::vector<Layer> layers_;
  std::vector<SpotSet> possible_;
};

}  // namespace nt::game::knowledge
