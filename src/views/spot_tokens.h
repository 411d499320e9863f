#pragma once
// The token a JackSpot area shows, with the states it had before each of
// its placements. The memory is a stack so that undoing two placements on
// one spot in turn walks back through both, and a stale protected token can
// never outlive the placement that put it there.
#include <optional>
#include <vector>

#include "game/token.h"

namespace nt::views {

struct TokenState {
  std::optional<game::TokenType> token;  // what the area shows; nothing when empty
  bool isProtected = false;              // a crime or clue token: no later token replaces it
  bool operator==(const TokenState&) const = default;
};

class SpotTokens {
 public:
  const TokenState& state() const { return state_; }
  const std::optional<game::TokenType>& token() const { return state_.token; }
  bool isProtected() const { return state_.isProtected; }
  std::size_t remembered() const { return before_.size(); }

  // Remembers the current state, then shows `type` unless a protected token
  // is already there. True when what the area shows changed.
  bool place(game::TokenType type);

  // The night's sweep: everything but a crime scene goes back to empty. The
  // memory goes in every case: placements of an earlier night can no longer
  // be undone. True when the area was cleared.
  bool clear();

  // Restores the state before the latest placement still standing. False
  // when nothing is remembered, which leaves the area as it is.
  bool undo();

 private:
  TokenState state_;
  std::vector<TokenState> before_;
};

}  // namespace nt::views
