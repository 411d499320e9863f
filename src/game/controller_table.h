#pragma once
// The controller's game as the rules read it: whose turn, the night and the
// move count, where Jack and the detectives stand, his tokens and crimes,
// what the JackSpots show, the spots searched, and where the game stands
// between two actions. The controller's operations change it and its
// getters read it; rules::tableState reads it as a GameState.
#include <optional>
#include <variant>
#include <vector>

#include "game/jack_spot_tokens.h"
#include "game/pieces.h"
#include "game/route.h"
#include "game/rules/game_state.h"
#include "game/side.h"

namespace nt::game {

inline constexpr int kFirstMoveCount = 5;

struct ControllerTable {
  Side currentPlayer = Side::Jack;
  Pieces pieces;
  int activeDetective = 0;
  int night = 0;
  int moveCount = kFirstMoveCount;
  int jackPosition = 0;
  int lastSpotId = 0;
  Route currentRoute;
  int carriageActive = 0;
  bool alleyActive = false;
  int carriageCount = 3;
  int alleyCount = 2;
  int crimeTarget = 1;
  int crimeCount = 0;
  std::vector<int> crimeSpots;
  int hideout = 0;
  JackSpotTokens tokens{0};  // what the JackSpots show, sized for the board when the controller is made
  // Whether Jack's token buttons may be chosen, as the HUD shows them: the
  // carriage locked after its first move until its second.
  rules::CarriageButton carriageButton = rules::CarriageButton::On;
  bool alleyButton = true;
  // Where the game stands between two actions, as one value: play goes on;
  // the CLUE / ARREST question about a JackSpot stands (no tap, turn change,
  // undo or other detective since; the open board asks it only where Jack
  // is); a resumed move ended where live play offered the hideout, which is
  // offered once the catch-up is over; or the game is over, which nothing
  // but an undo in a replay takes back.
  struct Playing {};
  struct Asking {
    int spot = 0;
  };
  struct HideoutOwed {};
  struct Over {};
  std::variant<Playing, Asking, HideoutOwed, Over> phase;
  bool over() const { return std::holds_alternative<Over>(phase); }
  std::optional<int> askedSpot() const {
    if (const auto* asking = std::get_if<Asking>(&phase)) return asking->spot;
    return std::nullopt;
  }
  // A question is put only in a game still going.
  void ask(int spot) {
    if (!over()) phase = Asking{spot};
  }
  void dropQuestion() {
    if (std::holds_alternative<Asking>(phase)) phase = Playing{};
  }
  // A turn or a night begins: whatever stood is gone, but a game over stays over.
  void backToPlay() {
    if (!over()) phase = Playing{};
  }
  // The JackSpots searched this night that held nothing (Hidden Jack), sorted.
  std::vector<int> searched;

  bool& inplayOf(const PieceId& p) { return p.isJack() ? pieces.jack.inplay : pieces.detective(*p.detective).inplay; }
  int& movesOf(const PieceId& p) { return p.isJack() ? pieces.jack.moves : pieces.detective(*p.detective).moves; }
};

}  // namespace nt::game
