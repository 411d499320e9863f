/*
 * Blanks Jack's secrets out of a copy of the game for the detectives, and fills such a copy with a
 * guessed trail and hideout when a search needs a whole game.
 */
#include "game/players/public_table.h"

#include "game/rules/random_player.h"

namespace nt::game::players {

PublicTable PublicTable::of(const rules::GameState& game, const knowledge::PublicView& view) {
  PublicTable t;
  t.board_ = game;
  t.board_.jackPosition = 0;
  t.board_.hideout = 0;
  // Crimes and found clues stay; only the unfound trail would give his path away.
  for (auto& token : t.board_.tokens)
    if (token == rules::SpotToken::Trail) token = rules::SpotToken::None;
  t.view_ = view;
  return t;
}

rules::Action PublicTable::randomAction(const rules::Rules& rules, std::mt19937_64& rng,
                                        std::vector<rules::Action>& buffer) const {
  return rules::randomAction(rules, board_, rng, buffer);
}

rules::GameState PublicTable::determinize(const std::vector<int>& trail, int hideout) const {
  rules::GameState s = board_;
  s.hideout = static_cast<std::uint8_t>(hideout);
  // Without a trail Jack's spot stays 0 and no token is added.
  if (trail.empty()) return s;
  // Starts at 1 because trail[0] is the crime. A trail of 40, 52, 67 marks 52 and 67 and puts Jack
  // on 67; a clue already on 52 is kept.
  for (std::size_t k = 1; k < trail.size(); ++k) {
    auto& token = s.tokens[static_cast<std::size_t>(trail[k])];
    if (token == rules::SpotToken::None) token = rules::SpotToken::Trail;
  }
  s.jackPosition = static_cast<std::uint8_t>(trail.back());
  return s;
}

}  // namespace nt::game::players
