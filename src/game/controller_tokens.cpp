// Jack's carriage and alley tokens, the move track announcements, and the
// tokens on the board's JackSpots.
#include "game/controller_state.h"

namespace nt::game {

// Jack's tokens belong to his turn: a tap that reaches a token button as the
// turn passes to the detectives (the HUD's buttons fade from the next frame
// on) must not leave a token chosen through the detectives' turn.
bool Controller::State::tokensSelectable() const { return jack->inplay && currentPlayer == Side::Jack; }

void Controller::State::toggleCarriage() {
  if (!tokensSelectable()) return;
  if (carriageActive) {
    carriageActive = 0;
    sendEnabled("toggleCarriage", false);
  } else if (carriageCount >= 1) {
    carriageActive = jackPosition;  // where this carriage move begins
    sendEnabled("toggleCarriage", true);
    if (alleyActive) {
      alleyActive = false;
      sendEnabled("toggleAlley", false);
    }
  }
}

void Controller::State::toggleAlley() {
  if (!tokensSelectable()) return;
  if (alleyActive) {
    alleyActive = false;
    sendEnabled("toggleAlley", false);
  } else if (alleyCount >= 1) {
    alleyActive = true;
    sendEnabled("toggleAlley", true);
    if (carriageActive) {
      carriageActive = 0;
      sendEnabled("toggleCarriage", false);
    }
  }
}

void Controller::State::adjustTokenCount(const std::string& kind, bool giveBack) {
  const int change = giveBack ? 1 : -1;
  if (kind == "carriage") {
    carriageCount += change;
    send("setCarriageCount", {{"count", carriageCount}});
    carriageActive = 0;
    sendEnabled("toggleCarriage", false);
  } else {
    alleyCount += change;
    send("setAlleyCount", {{"count", alleyCount}});
    alleyActive = false;
    sendEnabled("toggleAlley", false);
  }
  // Neither token can be chosen again this turn unless an undo says so.
  sendEnabled("enableCarriage", false);
  sendEnabled("enableAlley", false);
}

void Controller::State::announceMoveTrack(bool clear, int spot) {
  nlohmann::json token = false;
  if (!clear) {
    if (carriageActive) token = "carriage";
    else if (alleyActive) token = "alley";
  }
  nlohmann::json where = clear ? nlohmann::json("") : nlohmann::json(spot);
  send("updateMoveTrack", {{"spot", where}, {"turn", moveCount}, {"night", night}, {"token", token}});
}

void Controller::State::placeToken(int spot, TokenType type) {
  tokens.place(spot, type);
  send("placeToken", {{"target", {{"id", spot}, {"type", tokenName(type)}}}});
}

void Controller::State::undoToken(int spot) {
  tokens.undo(spot);
  send("undoToken", {{"target", {{"id", spot}}}});
}

void Controller::State::clearTokens() {
  tokens.clear();
  send("placeToken", {{"target", {{"type", "clear"}, {"id", "all"}}}});
}

void Controller::State::deselectTokens() {
  // Out of play neither token can be deselected, so none may stay chosen.
  if (carriageActive) {
    carriageActive = 0;
    sendEnabled("toggleCarriage", false);
  }
  if (alleyActive) {
    alleyActive = false;
    sendEnabled("toggleAlley", false);
  }
}

}  // namespace nt::game
