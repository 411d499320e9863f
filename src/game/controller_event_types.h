#pragma once
// The controller's events, one struct each, named as the event is. Each
// carries its name for the --events log; how each is written there is in
// event_log.cpp. Views listen with Controller::on<E>.
#include <optional>
#include <string_view>
#include <vector>

#include "framework/geometry.h"
#include "game/move_track.h"
#include "game/pieces.h"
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
  PieceId piece;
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

// --- the pieces, which the markers draw and animate themselves. Not in the
// --events trace, which never carried the markers' movements. ---
// A piece sets off on an accepted move through its board points, the
// destination last; its marker tells the controller when it has arrived
// (Controller::pieceArrived). `atOnce`: it is put on the destination in the
// next frame (a crime, a detective placed).
struct PieceTravels {
  static constexpr std::string_view name = "pieceTravels";
  static constexpr bool traced = false;
  PieceId piece;
  std::vector<Point> points;
  bool atOnce = false;
};
// How a piece is shown changes with the game: it comes into play, its side's
// turn begins or ends (Jack's piece is dimmed off his turn), or an undo
// takes it out of play again.
struct PieceFades {
  static constexpr std::string_view name = "pieceFades";
  static constexpr bool traced = false;
  enum class Why { EntersPlay, TurnBegins, TurnEnds, LeavesPlay };
  PieceId piece;
  Why why = Why::EntersPlay;
};
// An undone move: the piece fades out, goes back to where it stood (none:
// its place of waiting beside the board) and shows again if it is still in
// play by then.
struct PieceReturns {
  static constexpr std::string_view name = "pieceReturns";
  static constexpr bool traced = false;
  PieceId piece;
  std::optional<Point> to;
};
// A night begins: every piece waits, hidden, at its place beside the board.
struct PiecesParked {
  static constexpr std::string_view name = "piecesParked";
  static constexpr bool traced = false;
};
// Whatever is still being shown of the moves ends now, in the order it
// would have ended: a flashing tap hands its move over, the markers land
// where they are going (and arrive). Dispatch is synchronous, so the game
// goes on from the board as it then stands.
struct LandRunningMoves {
  static constexpr std::string_view name = "landRunningMoves";
  static constexpr bool traced = false;
};

}  // namespace nt::game
