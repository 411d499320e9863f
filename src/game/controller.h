#pragma once
// The game controller: the one object that holds a game's state and applies
// its rules. Views call its operations when the user taps and redraw when it
// sends one of its events (controller_event_types.h), which they hear through
// on<E>; it never calls a view. It owns the
// board graph, where the six pieces stand, the undo stack and the
// recorded game with its resume and history files. The markers draw the
// pieces and animate themselves on its events; a move is made once its
// marker has arrived (pieceArrived).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/traced_event.h"
#include "framework/geometry.h"
#include "framework/runtime.h"
#include "game/board/board_data.h"
#include "game/board/board_graph.h"
#include "game/controller_events.h"
#include "game/game_mode.h"
#include "game/game_history.h"
#include "game/jack_spot_tokens.h"
#include "game/move.h"
#include "game/pieces.h"
#include "game/route.h"
#include "game/rules/game_state.h"
#include "game/side.h"
#include "game/token.h"

namespace nt::game {

class Controller {
 public:
  Controller(Runtime& runtime, std::shared_ptr<const BoardData> board);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // --- operations (called by the views and scenes) ---
  void setupBoard();
  void start(int moveCount);
  void toggleCurrentPlayer(std::optional<int> restoreCount = std::nullopt);
  void checkEndTurn();
  void enterHideout();
  // How the game is played; for a new game, before setupBoard. Ignored once
  // the game has begun, and while resuming or replaying (the file says).
  void setMode(GameMode mode);
  GameMode mode() const;
  // The whole set-up (the mode, who the computer plays, its seed), under the
  // same terms as setMode.
  void setSetup(const GameSetup& setup);
  const GameSetup& setup() const;
  void endGame();  // End Game: the players end it
  // The answers to a search's question. On the open board it is asked only
  // where Jack is, and found the clue already: CLUE does nothing there and
  // ARREST arrests him. In Hidden Jack it is asked at every search: CLUE
  // finds a trail token not yet found, or marks the spot searched; ARREST
  // arrests Jack where he is, or fails and ends the detective's turn.
  void clue();
  void arrest();
  void setActiveDetective(int detective);
  // Jack's piece, or the selected detective's, while it is on the board.
  std::optional<PieceId> inPlay(Side side) const;
  void setFocus(Side side);
  // A tap on the foot of a piece: Jack's (no number) or detective
  // `detective`'s. On Jack's turn his piece takes the focus; on the
  // detectives' a detective's piece is selected. False when the piece does
  // not take the tap (Jack's off his turn): it goes on to the spot beneath.
  bool tapPiece(std::optional<int> detective);
  bool isReplay() const;
  void toggleMovementSheet();
  void toggleEndGame();

  // A tap on a spot: a JackSpot number for side "jack", a DetectiveSpot id
  // for side "detective". Gives the accepted move, or why it was refused.
  Move validMove(Side side, int spot);
  // The accepted move, once the map's flash is over, with the board points
  // the piece travels through (game/move_points.h); a refused move or one of
  // the other side does nothing.
  bool moveJack(const Move& move, const std::vector<Point>& points);
  void moveDetective(const Move& move, const std::vector<Point>& points);
  void toggleCarriage();
  void toggleAlley();
  void undo(bool clearOnly = false);
  // Undo for a person playing `side` against the computer: takes back the
  // person's last action together with the other side's replies since.
  // With nothing of the person's left this night, the replies go alone; with
  // nothing at all, the night starts again as with undo.
  void undoWithReplies(Side side);

  void loadReplay();
  // Resumes the saved game: its night is replayed under the busy indicator,
  // move by move, or, `atOnce`, every move landing without its animation
  // (a tab taking the game back from another, which showed it already).
  void resumeGame(bool atOnce = false);
  void replay();
  void autoReplay(bool on);
  void rewind();

  // --- events ---
  // Listens to one of the controller's events until the connection is dropped.
  template <class E>
  [[nodiscard]] Connection on(std::function<void(const E&)> handler) {
    return events().on<E>(std::move(handler));
  }
  // Where the controller's events leave it; a test may send through it in
  // the controller's place.
  EventSender& events();

  // --- moves under way ---
  // A piece's marker has come to the end of the journey a PieceTravels
  // began; the move takes effect (Jack's token, the turn's end).
  void pieceArrived(PieceId piece);
  // True from an accepted replayed tap until its move is made, once the
  // map's flash of it is over.
  bool replayedTapPending() const;
  // True from an accepted replayed tap, or a move call, until the marker has
  // arrived.
  bool moveInProgress() const;
  // Finishes every running move at once: the views hear LandRunningMoves
  // (a flashing tap hands its move over, the markers land and arrive), a
  // replayed tap is made, a replay step due next frame plays, and so on
  // until nothing is left. Replay steps and rewinds, and every operation
  // called from outside, begin with it, so each move ends on its own spot.
  void finishRunningMoves();

  // --- read-only state, for views and tests ---
  bool gameOver() const;
  Side currentPlayer() const;
  int activeDetective() const;  // 0 for none
  const Pieces& pieces() const;
  // A crossing is blocked to Jack while a detective stands on it.
  bool blocked(int crossing) const;
  int night() const;
  int moveCount() const;
  int jackPosition() const;
  int lastSpotId() const;
  const Route& currentRoute() const;
  int carriageActive() const;   // 0 for false
  bool alleyActive() const;
  // The HUD's token buttons as the controller's events leave them: whether
  // each would take a tap (the carriage's is locked after its first leg).
  rules::CarriageButton carriageButton() const;
  bool alleyButton() const;
  int carriageCount() const;
  int alleyCount() const;
  int crimeTarget() const;
  int crimeCount() const;
  const std::vector<int>& crimeSpots() const;
  int hideout() const;          // 0 for false
  const JackSpotTokens& tokens() const;
  // The JackSpots searched this night and found empty (Hidden Jack), sorted.
  const std::vector<int>& searchedSpots() const;
  std::size_t undoDepth() const;
  const GameHistory& history() const;
  int replayCursor() const;
  int replayStartSlot() const;
  bool replaying() const;
  bool resuming() const;
  const BoardGraph& graph() const;
  const BoardData& board() const;
  // Why the last resume or replay file could not be used, empty when it could.
  const std::string& loadProblem() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace nt::game
