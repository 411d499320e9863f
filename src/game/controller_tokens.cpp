// Jack's carriage and alley tokens, the move track announcements, and the
// tokens on the board's JackSpots.
#include "game/controller_state.h"

namespace nt::game {

void Controller::State::showButton(const EnableCarriage& e) {
  carriageButton = e.enabled ? rules::CarriageButton::On : rules::CarriageButton::Off;
}

void Controller::State::showButton(const LockCarriage& e) {
  if (e.enabled && carriageButton == rules::CarriageButton::On) carriageButton = rules::CarriageButton::Locked;
  if (!e.enabled && carriageButton == rules::CarriageButton::Locked) carriageButton = rules::CarriageButton::On;
}

void Controller::State::showButton(const EnableAlley& e) { alleyButton = e.enabled; }

void Controller::State::sendNamed(std::string_view name, bool enabled) {
  if (name == EnableCarriage::name) send(EnableCarriage{enabled});
  else if (name == EnableAlley::name) send(EnableAlley{enabled});
  else if (name == LockCarriage::name) send(LockCarriage{enabled});
}

// Jack's tokens belong to his turn and to buttons that may be chosen: a tap
// that reaches a token button as the turn passes to the detectives (the
// HUD's buttons fade from the next frame on) must not leave a token chosen
// through the detectives' turn.
bool Controller::State::tokenChoosable(rules::ActionKind toggle) const {
  return rules.isLegal(judgedState(), rules::Action{toggle});
}

void Controller::State::toggleCarriage() {
  if (tokenChoosable(rules::ActionKind::ToggleCarriage)) switchCarriage();
}

void Controller::State::switchCarriage() {
  if (carriageActive) {
    carriageActive = 0;
    send(ToggleCarriage{false});
  } else if (carriageCount >= 1) {
    carriageActive = jackPosition;  // where this carriage move begins
    send(ToggleCarriage{true});
    if (alleyActive) {
      alleyActive = false;
      send(ToggleAlley{false});
    }
  }
}

void Controller::State::toggleAlley() {
  if (!tokenChoosable(rules::ActionKind::ToggleAlley)) return;
  if (alleyActive) {
    alleyActive = false;
    send(ToggleAlley{false});
  } else if (alleyCount >= 1) {
    alleyActive = true;
    send(ToggleAlley{true});
    if (carriageActive) {
      carriageActive = 0;
      send(ToggleCarriage{false});
    }
  }
}

void Controller::State::adjustTokenCount(const std::string& kind, bool giveBack) {
  const int change = giveBack ? 1 : -1;
  if (kind == "carriage") {
    carriageCount += change;
    send(SetCarriageCount{carriageCount});
    carriageActive = 0;
    send(ToggleCarriage{false});
  } else {
    alleyCount += change;
    send(SetAlleyCount{alleyCount});
    alleyActive = false;
    send(ToggleAlley{false});
  }
  // Neither token can be chosen again this turn unless an undo says so.
  send(EnableCarriage{false});
  send(EnableAlley{false});
}

void Controller::State::announceMoveTrack(bool clear, int spot) {
  TrackToken token = TrackToken::None;
  if (!clear) {
    if (carriageActive) token = TrackToken::Carriage;
    else if (alleyActive) token = TrackToken::Alley;
  }
  send(UpdateMoveTrack{night, moveCount, clear ? std::nullopt : std::optional<int>(spot), token});
}

void Controller::State::placeToken(int spot, TokenType type) {
  tokens.place(spot, type);
  send(PlaceToken{type, spot});
}

void Controller::State::undoToken(int spot) {
  tokens.undo(spot);
  send(UndoToken{spot});
}

void Controller::State::clearTokens() {
  tokens.clear();
  send(PlaceToken{});
}

void Controller::State::deselectTokens() {
  // Out of play neither token can be deselected, so none may stay chosen.
  if (carriageActive) {
    carriageActive = 0;
    send(ToggleCarriage{false});
  }
  if (alleyActive) {
    alleyActive = false;
    send(ToggleAlley{false});
  }
}

}  // namespace nt::game
