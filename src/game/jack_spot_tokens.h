#pragma once
// The tokens on the board's JackSpots: what each one shows, and the states it
// had before each of its placements. The rules live here: a crime scene or a
// clue is protected, so no later token replaces it; the night's sweep leaves
// the crime scenes; an undo walks back one placement. The memory is a stack so
// that undoing two placements on one spot in turn walks back through both, and
// a stale protected token can never outlive the placement that put it there.
// The controller drives it; the map view draws it.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/token.h"

namespace nt::game {

struct TokenState {
  std::optional<TokenType> token;  // what the spot shows; nothing when empty
  bool isProtected = false;        // a crime or clue token: no later token replaces it
  bool operator==(const TokenState&) const = default;
};

class JackSpotTokens {
 public:
  explicit JackSpotTokens(int spots);

  int spots() const { return static_cast<int>(spots_.size()); }
  // By JackSpot number; a number off the board shows nothing.
  const TokenState& at(int spot) const;
  const std::optional<TokenType>& token(int spot) const { return at(spot).token; }
  bool isProtected(int spot) const { return at(spot).isProtected; }
  std::size_t remembered(int spot) const;
  // How many times what the spot shows was set, so a view can tell whether
  // the latest operation changed it since it last drew.
  std::uint64_t changes(int spot) const;

  // Remembers the current state, then shows `type` unless a protected token
  // is already there. True when the spot's token was set.
  bool place(int spot, TokenType type);
  // The night's sweep: every spot but a crime scene goes back to empty. The
  // memory goes in every case: placements of an earlier night can no longer
  // be undone.
  void clear();
  // Restores the state before the latest placement still standing. False
  // when nothing is remembered, which leaves the spot as it is.
  bool undo(int spot);

 private:
  struct Spot {
    TokenState state;
    std::vector<TokenState> before;
    std::uint64_t changes = 0;
  };
  Spot* find(int spot);
  const Spot* find(int spot) const;

  std::vector<Spot> spots_;  // [n - 1] is JackSpot n
};

}  // namespace nt::game
