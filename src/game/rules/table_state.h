#pragma once
// The controller's table read as a GameState, for the players' aids that
// ask the rules what a piece may do now (the marks of where it can go), so
// the marks and the rules cannot disagree, and for the computer players,
// which decide on it. Read from the controller's getters and the markers'
// game fields; the phase is the turn's unless the reader says which
// question stands over the board (the overlays know that, not the
// controller).
#include "game/controller.h"
#include "game/rules/game_state.h"

namespace nt::game::rules {

// `withJack` false leaves out what is Jack's alone (his spot, his hideout,
// his trail tokens not found): the state the detectives' marks are drawn
// from in Hidden Jack, so that they cannot depend on his secret.
GameState tableState(const Controller& controller, bool withJack);

// The question that stands over the board, if any.
enum class Asked { Nothing, NightStart, SearchQuestion, HideoutOffer };

// The whole table as the rules see it: the getters, and the phase the
// standing question gives (the search question about the spot searched
// last). A game over reads as such, without its outcome.
GameState tableState(const Controller& controller, bool withJack, Asked asked);

}  // namespace nt::game::rules
