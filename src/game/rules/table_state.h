#pragma once
// The controller's table read as a GameState, for the players' aids that
// ask the rules what a piece may do now (the marks of where it can go), so
// the marks and the rules cannot disagree. Read from the controller's
// getters and the markers' game fields; the phase is the turn's (an
// overlay's question stands over the board, which shows no marks then).
#include "game/controller.h"
#include "game/rules/game_state.h"

namespace nt::game::rules {

// `withJack` false leaves out what is Jack's alone (his spot, his hideout,
// his trail tokens not found): the state the detectives' marks are drawn
// from in Hidden Jack, so that they cannot depend on his secret.
GameState tableState(const Controller& controller, bool withJack);

}  // namespace nt::game::rules
