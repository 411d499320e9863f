#pragma once
// An action of the rules played on the controller's table, as a player at
// the table would make it: a tap on a spot (a detective's tap on a JackSpot
// is a search), a HUD control through the operation the HUD calls, or an
// answer to the question over the board. The taps and the answers go
// through the hands given, so that the map can flash a tap before its move
// and the overlays can take their own choices; a test gives its rig's.
#include <functional>

#include "game/controller.h"
#include "game/rules/action.h"

namespace nt::game::rules {

struct TableHands {
  // A tap on JackSpot `spot` (side Jack) or crossing `spot` (side
  // Detective); true when the table took it.
  std::function<bool(Side side, int spot)> tap;
  // WAIT, KILL, CLUE, ARREST, Enter Hideout or Keep Running chosen on the
  // question that stands; true when the choice was taken.
  std::function<bool(ActionKind answer)> choose;
};

// True when the table took the action. One the table cannot take now
// changes nothing.
bool playOnTable(Controller& controller, const Action& action, const TableHands& hands);

}  // namespace nt::game::rules
