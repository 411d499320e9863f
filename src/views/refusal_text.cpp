/*
 * Maps a refused move to the words shown for it; the side matters only for a tap out of turn and a
 * used-up turn.
 */
#include "views/refusal_text.h"

namespace nt::views {

std::string_view refusalText(game::Side side, game::Refusal why) {
  using game::Refusal;
  const bool jack = side == game::Side::Jack;
  switch (why) {
    case Refusal::NoSuchSpot: return "";  // no area of the map has such a number
    case Refusal::OtherSidesTurn: return jack ? "" : "Not your turn";
    case Refusal::NoActiveDetective: return "Choose a detective first";
    case Refusal::TurnUsed: return jack ? "Jack has moved" : "No steps left";
    case Refusal::NoRoute: return "Too far";
    case Refusal::CrimeScene: return "A crime scene tonight";
    case Refusal::Blocked: return "A detective blocks the way";
    case Refusal::StandsThere: return "Already there";
  }
  // The switch has no default, so a compiler can warn when a new reason is not handled above.
  return "";
}

}  // namespace nt::views
