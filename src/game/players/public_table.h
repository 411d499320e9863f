#pragma once
// The table as the detectives' side sees it: the pieces, the public tokens,
// the searched marks, whose turn it is, and everything said of Jack's moves
// (the public view). It is made from a whole game only through of(), which
// leaves Jack's spot, his hideout and his unfound trail out of the copy it
// keeps, so a computer detective handed a PublicTable has no way to read
// them: two games that differ only in his secrets give equal tables.
#include <random>
#include <vector>

#include "game/knowledge/public_view.h"
#include "game/rules/action.h"
#include "game/rules/game_state.h"
#include "game/rules/rules.h"

namespace nt::game::players {

class PublicTable {
 public:
  static PublicTable of(const rules::GameState& game, const knowledge::PublicView& view);

  const knowledge::PublicView& view() const { return view_; }
  rules::Phase phase() const { return board_.phase; }
  int night() const { return board_.night; }
  int moveCount() const { return board_.moveCount; }
  int activeDetective() const { return board_.activeDetective; }
  const rules::DetectiveState& detective(int i) const { return board_.detective(i); }
  int questionSpot() const { return board_.questionSpot; }
  bool jackInPlay() const { return board_.jackInPlay; }
  // Crime scenes and found clues; his own trail tokens show as none.
  rules::SpotToken token(int spot) const { return board_.tokens[static_cast<std::size_t>(spot)]; }
  const SpotSet& searched() const { return board_.searched; }
  int carriageCount() const { return board_.carriageCount; }
  int alleyCount() const { return board_.alleyCount; }

  // What the detectives may do now. Their choices never depend on where
  // Jack is (Hidden Jack asks at every search), so the blanked copy lists
  // exactly what the whole game does.
  std::vector<rules::Action> legalActions(const rules::Rules& rules) const { return rules.legalActions(board_); }
  // The rules' random player on the table.
  rules::Action randomAction(const rules::Rules& rules, std::mt19937_64& rng, std::vector<rules::Action>& buffer) const;

  // A whole game that fits the table, for a search to play on: Jack on the
  // last spot of `trail` (his night's trail, the crime first) with his
  // tokens along it, and `hideout`.
  rules::GameState determinize(const std::vector<int>& trail, int hideout) const;

  bool operator==(const PublicTable&) const = default;

 private:
  rules::GameState board_;
  knowledge::PublicView view_;
};

}  // namespace nt::game::players
