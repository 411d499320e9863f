#pragma once
// How a round ended: a night in Jack's hideout, or the game, and how. The
// texts are those of the end record's "how" in the saved files.
#include <optional>
#include <string_view>

namespace nt::game {

enum class RoundEnd { Hideout, Arrested, Escaped, OutOfMoves, EndedByPlayers };

inline std::string_view roundEndName(RoundEnd r) {
  switch (r) {
    case RoundEnd::Hideout: return "hideout";
    case RoundEnd::Arrested: return "arrested";
    case RoundEnd::Escaped: return "escaped";
    case RoundEnd::OutOfMoves: return "out_of_moves";
    case RoundEnd::EndedByPlayers: return "ended_by_players";
  }
  return "ended_by_players";
}

inline std::optional<RoundEnd> parseRoundEnd(std::string_view text) {
  for (RoundEnd r : {RoundEnd::Hideout, RoundEnd::Arrested, RoundEnd::Escaped, RoundEnd::OutOfMoves,
                     RoundEnd::EndedByPlayers})
    if (roundEndName(r) == text) return r;
  return std::nullopt;
}

}  // namespace nt::game
