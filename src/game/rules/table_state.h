#pragma once
// The controller's table read as a GameState, for the players' aids that
// ask the rules what a piece may do now (the marks of where it can go), so
// the marks and the rules cannot disagree, and for the computer players,
// which decide on it. Read from the controller's getters and the markers'
// game fields; the phase is the turn's unless the reader says which
// question stands over the board (the overlays know that, not the
// controller).
#include "framework/signal.h"
#include "game/controller.h"
#include "game/rules/game_state.h"

namespace nt::game::rules {

// `withJack` false leaves out what is Jack's alone (his spot, his hideout,
// his trail tokens not found): the state the detectives' marks are drawn
// from in Hidden Jack, so that they cannot depend on his secret.
GameState tableState(const Controller& controller, bool withJack);

// The HUD's token buttons as the controller's events leave them: whether
// each would take a tap. The rules read them (a carriage locked after its
// first leg, no token after an alley move), and the controller tells them
// only through its events.
class TokenButtons {
 public:
  explicit TokenButtons(Controller& controller);
  TokenButtons(const TokenButtons&) = delete;
  TokenButtons& operator=(const TokenButtons&) = delete;

  CarriageButton carriage() const;
  bool alley() const { return alleyEnabled_; }

 private:
  bool carriageEnabled_ = true, carriageLocked_ = false, alleyEnabled_ = true;
  Connections on_;
};

// The question that stands over the board, if any.
enum class Asked { Nothing, NightStart, SearchQuestion, HideoutOffer };

// The whole table as the rules see it: the getters, the buttons, and the
// phase the standing question gives (the search question about the spot
// searched last). A game over reads as such, without its outcome.
GameState tableState(const Controller& controller, bool withJack, const TokenButtons& buttons, Asked asked);

}  // namespace nt::game::rules
