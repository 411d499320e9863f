#pragma once
// What validMove makes of a tap on a spot: the accepted move (the side, the
// spot it ends on, the route there and the record the tap appended), or why
// the tap was refused. The map view hands the accepted move to moveJack or
// moveDetective once its flash is over; nothing else carries it between the
// two calls.
#include <optional>

#include "game/game_history.h"
#include "game/route.h"
#include "game/side.h"

namespace nt::game {

// How long the map flashes a tapped spot: the move starts when it is over,
// a user's tap handed over by the map, a replayed one by the controller.
inline constexpr double kTapFlashMs = 160;

enum class Refusal {
  NoSuchSpot,        // the number is not a spot of that kind on this board
  OtherSidesTurn,    // a tap on the other side's spots (on a JackSpot, maybe a search)
  NoActiveDetective, // the detectives' turn with none selected
  TurnUsed,          // Jack has moved, or the detective has made its three steps
  NoRoute,           // the spot cannot be reached from where the piece stands
  CrimeScene,        // a crime of this night was committed there already
  Blocked,           // Jack's way there lies only through crossings a detective holds
  StandsThere,       // the piece stands on the spot already
};

struct Move {
  Side side = Side::Jack;
  int destination = 0;               // a JackSpot for Jack, a DetectiveSpot id for a detective
  Route route;                       // the crossings or ProxyPoint passed; empty for a direct move
  std::optional<RecordRef> record;   // the tap's record in the recorded game, if it has one
  std::optional<Refusal> refused;    // set when the tap is not a move

  bool accepted() const { return !refused; }
  explicit operator bool() const { return accepted(); }
};

}  // namespace nt::game
