/*
 * Each placement saves one state, which undo pops and clear discards.
 */
#include "views/spot_tokens.h"

namespace nt::views {

bool SpotTokens::place(game::TokenType type) {
  // Pushed even when the placement is refused, or its undo would pop an earlier placement's state.
  before_.push_back(state_);
  if (state_.isProtected) return false;
  state_.token = type;
  state_.isProtected = type != game::TokenType::Jack;
  return true;
}

bool SpotTokens::clear() {
  before_.clear();
  if (state_.token == game::TokenType::Crime) return false;
  // Drops a clue's protection too, so the next placement shows.
  state_ = {};
  return true;
}

bool SpotTokens::undo() {
  if (before_.empty()) return false;
  state_ = before_.back();
  before_.pop_back();
  return true;
}

}  // namespace nt::views
