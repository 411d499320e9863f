#pragma once
// The controller's events, one struct each, named as the event is. Each
// carries its name for the --events log; how each is written there is in
// event_log.cpp. Views listen with Controller::on<E>.
#include <optional>
#include <string_view>

#include "game/marker.h"
#include "game/move_track.h"
#include "game/round_end.h"
#include "game/side.h"
#include "game/token.h"

namespace nt::game {

class GameHistory;

// --- the HUD's controls: shown at full opacity and taking taps, or not ---
struct EnableAlley {
  static constexpr std::string_view name = "enableAlley";
  bool enabled = true;
};
struct EnableAutoPlay {
  static constexpr std::string_view name = "enableAutoPlay";
  bool enabled = true;
};
struct EnableCarriage {
  static constexpr std::string_view name = "enableCarriage";
  bool enabled = true;
};
struct EnableDetective {
  static constexpr std::string_view name = "enableDetective";
  int detective = 0;  // 1..5
  bool enabled = true;
};
struct EnableReplay {
  static constexpr std::string_view name = "enableReplay";
  bool enabled = true;
};
struct EnableRewind {
  static constexpr std::string_view name = "enableRewind";
  bool enabled = true;
};
struct LockCarriage {
  static constexpr std::string_view name = "lockCarriage";
  bool enabled = true;
};

// --- the HUD's state ---
struct SetAlleyCount {
  static constexpr std::string_view name = "setAlleyCount";
  int count = 0;
};
struct SetCarriageCount {
  static constexpr std::string_view name = "setCarriageCount";
  int count = 0;
};
struct SetHideout {
  static constexpr std::string_view name = "setHideout";
  int hideout = 0;
};
struct SetMoveCount {
  static constexpr std::string_view name = "setMoveCount";
  int count = 0;
};
struct SetNight {
  static constexpr std::string_view name = "setNight";
  int night = 0;
};
struct ToggleAlley {
  static constexpr std::string_view name = "toggleAlley";
  bool enabled = true;
};
struct ToggleCarriage {
  static constexpr std::string_view name = "toggleCarriage";
  bool enabled = true;
};
struct ToggleCurrentPlayer {
  static constexpr std::string_view name = "toggleCurrentPlayer";
  bool isJack = true;
};
struct ToggleDetective {
  static constexpr std::string_view name = "toggleDetective";
  int detective = 0;  // 1..5
};
struct ToggleEndTurn {
  static constexpr std::string_view name = "toggleEndTurn";
  bool enabled = true;
};
struct ToggleHideoutSelect {
  static constexpr std::string_view name = "toggleHideoutSelect";
  bool enabled = true;
};
struct ToggleTokens {
  static constexpr std::string_view name = "toggleTokens";
  bool enabled = true;
};
struct ToggleUndo {
  static constexpr std::string_view name = "toggleUndo";
  bool enabled = true;
};

// --- overlays and the movement sheet; their listeners take these as toggles ---
struct EnableHideout {
  static constexpr std::string_view name = "enableHideout";
  bool enabled = true;
};
struct EnableOverlay {
  static constexpr std::string_view name = "enableOverlay";
  bool enabled = false;
  Side currentPlayer = Side::Jack;
};
struct ToggleActionOverlay {
  static constexpr std::string_view name = "toggleActionOverlay";
  bool enabled = true;
};
struct ToggleArrestOverlay {
  static constexpr std::string_view name = "toggleArrestOverlay";
  bool enabled = true;
};
struct ToggleEndGameOverlay {
  static constexpr std::string_view name = "toggleEndGameOverlay";
  bool toggle = true;
};
struct ToggleMovementSheet {
  static constexpr std::string_view name = "toggleMovementSheet";
  bool toggle = true;
};
struct ToggleRound {
  static constexpr std::string_view name = "toggleRound";
  Side winner = Side::Jack;
  RoundEnd how = RoundEnd::Hideout;  // not in the --events trace, which names the winner
};

struct UpdateMoveTrack {
  static constexpr std::string_view name = "updateMoveTrack";
  int night = 0;
  int turn = 0;
  std::optional<int> spot;  // none: clear the cell
  TrackToken token = TrackToken::None;  // the token chosen for the move
};
struct PreloadReplay {
  static constexpr std::string_view name = "preloadReplay";
  const GameHistory& history;  // the controller's own, shared
};
struct ResumeGame {
  static constexpr std::string_view name = "resumeGame";
  const GameHistory& history;  // the controller's own, shared
};

// --- the map ---
struct PlaceToken {
  static constexpr std::string_view name = "placeToken";
  std::optional<TokenType> token;  // none: clear the whole board
  int spot = 0;                    // the JackSpot, with a token
};
struct UndoToken {
  static constexpr std::string_view name = "undoToken";
  int spot = 0;
};
struct RedoTap {
  static constexpr std::string_view name = "redoTap";
  Side side = Side::Jack;
  int spot = 0;           // a JackSpot for Jack, a DetectiveSpot id for the detectives
  bool accepted = false;  // how the map flashes it (not in the log: the game judges the tap)
};
// A resumed game has caught up and live play begins. Not in the --events
// trace: the trace of a resumed game reads as it always has.
struct CatchUpEnded {
  static constexpr std::string_view name = "catchUpEnded";
  static constexpr bool traced = false;
};
struct SetFocus {
  static constexpr std::string_view name = "setFocus";
  MarkerPtr marker;
};
// A JackSpot searched this night and found empty, or its mark taken back;
// spot 0 with searched false clears every mark (a night's end, a rewind).
struct MarkSearched {
  static constexpr std::string_view name = "markSearched";
  int spot = 0;
  bool searched = true;
};
// What a search came to, for the HUD's line: in Hidden Jack after every
// answered question, on the open board after a search that found nothing.
struct SearchAnswer {
  static constexpr std::string_view name = "searchAnswer";
  enum class Answer { ClueFound, NoClue, NoOneHere };
  Answer answer = Answer::NoClue;
  int spot = 0;
};

}  // namespace nt::game
