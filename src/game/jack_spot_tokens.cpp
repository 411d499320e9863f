/*
 * Gives each spot a current state, a stack of earlier states and a change counter. Lookups go
 * through find, so a number off the board reads as empty and changes nothing. place pushes one
 * state and undo pops one, while clear empties the stacks.
 */
#include "game/jack_spot_tokens.h"

namespace nt::game {

JackSpotTokens::JackSpotTokens(int spots) : spots_(static_cast<std::size_t>(spots > 0 ? spots : 0)) {}

JackSpotTokens::Spot* JackSpotTokens::find(int spot) {
  if (spot < 1 || spot > spots()) return nullptr;
  return &spots_[static_cast<std::size_t>(spot - 1)];
}

const JackSpotTokens::Spot* JackSpotTokens::find(int spot) const {
  return const_cast<JackSpotTokens*>(this)->find(spot);
}

const TokenState& JackSpotTokens::at(int spot) const {
  static const TokenState kEmpty;
  const Spot* s = find(spot);
  return s ? s->state : kEmpty;
}

std::size_t JackSpotTokens::remembered(int spot) const {
  const Spot* s = find(spot);
  return s ? s->before.size() : 0;
}

std::uint64_t JackSpotTokens::changes(int spot) const {
  const Spot* s = find(spot);
  return s ? s->changes : 0;
}

bool JackSpotTokens::place(int spot, TokenType type) {
  Spot* s = find(spot);
  if (!s) return false;
  // Pushed before the protection check, so a refused placement also has an entry for its undo to
  // pop. After a crime and then a refused Jack, two undos are needed to get back to empty.
  s->before.push_back(s->state);
  if (s->state.isProtected) return false;
  s->state.token = type;
  s->state.isProtected = type != TokenType::Jack;
  ++s->changes;
  return true;
}

void JackSpotTokens::clear() {
  for (Spot& s : spots_) {
    s.before.clear();
    if (s.state.token == TokenType::Crime) continue;
    s.state = {};
    ++s.changes;
  }
}

bool JackSpotTokens::undo(int spot) {
  Spot* s = find(spot);
  if (!s || s->before.empty()) return false;
  s->state = s->before.back();
  s->before.pop_back();
  ++s->changes;
  return true;
}

}  // namespace nt::game
