#pragma once
// The controller's insides: its state and the steps of its operations. The
// public Controller forwards to these; operations the controller calls on
// itself (undo calling the turn change, a replay step entering the hideout)
// call the steps here directly, so that only a call from outside first
// brings running moves to their end.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/runtime.h"
#include "game/board/board_graph.h"
#include "game/controller.h"
#include "game/controller_driving.h"
#include "game/controller_events.h"
#include "game/controller_recording.h"
#include "game/controller_table.h"
#include "game/game_history.h"
#include "game/game_mode.h"
#include "game/jack_spot_tokens.h"
#include "game/move.h"
#include "game/pieces.h"
#include "game/routes.h"
#include "game/rules/rules.h"
#include "game/side.h"
#include "game/token.h"
#include "game/undo_entry.h"

namespace nt::game {

inline constexpr double kLoadDelayMs = 200;
inline constexpr double kResumeAutoPlayDelayMs = 400;
inline constexpr double kReplayFollowUpMs = 200;
inline constexpr double kAutoReplayStepMs = 800;
inline constexpr double kRewindFollowUpMs = 200;

struct NightTokens {
  int carriage;
  int alley;
  int crimes;
};
// Nights 1..4; any other night keeps the counts and has one crime.
std::optional<NightTokens> nightTokens(int night);

// The state is split by job, one part in each file: the game as the rules
// read it (controller_table.h), the recording of it and its files
// (controller_recording.h), and who makes the moves, with the replay's and
// the resume's steps (controller_driving.h). What is left here are the
// services and the moves still being shown.
struct Controller::State : ControllerTable, ControllerRecording, ControllerDriving {
  State(Controller& owner, Runtime& runtime, std::shared_ptr<const BoardData> board);
  ~State();

  // --- services ---
  Controller& owner;
  Runtime& runtime;
  std::shared_ptr<const BoardData> board;
  BoardGraph graph;
  // The rules of the game, written once: the controller asks them whether
  // a tap, a search or a turn's end is allowed, and keeps the events, the
  // animations, the undo records and the saves.
  rules::Rules rules;
  EventSender events;
  std::set<TimerId> timers;  // pending timers of this controller

  // --- moves under way ---
  // The pieces whose markers are still on the journey of a move, and how
  // many journeys have begun (a landing that begins one lands again).
  std::vector<PieceId> travelling;
  std::uint64_t journeysBegun = 0;
  // What a piece's arrival makes of its move; only Jack's moves have one.
  std::function<void()> jackArrival;
  bool finishingMoves = false;  // finishRunningMoves is under way: it takes what a landing begins

  // --- helpers ---
  bool hidden() const { return history.setup().mode == GameMode::Hidden; }
  Point jackSpotPoint(int spot) const;
  Point detectiveSpotPoint(int id) const;
  // Where the piece's marker rests between moves: on its spot, or (none)
  // at its place of waiting. Jack's marker stands on a crime still out of
  // play; a detective's waits off the board until placed each night.
  std::optional<Point> standPoint(const PieceId& piece) const;
  // The marker sets off; the move waits for its arrival.
  void journey(const PieceId& piece, std::vector<Point> points, bool atOnce);
  void arrived(const PieceId& piece);
  // The views land whatever they still show of the moves.
  void landRunningMoves() { send(LandRunningMoves{}); }
  TimerId later(double ms, std::function<void()> fn);
  void cancelTimer(TimerId id);
  // The token buttons are part of the table: the events that show them
  // change them too, before any view hears of it.
  template <class E>
  void send(const E& event) {
    if constexpr (std::is_same_v<E, EnableCarriage> || std::is_same_v<E, LockCarriage> ||
                  std::is_same_v<E, EnableAlley>)
      showButton(event);
    events.send(event);
  }
  void showButton(const EnableCarriage& e);
  void showButton(const LockCarriage& e);
  void showButton(const EnableAlley& e);
  // An event an undo record names: "enableCarriage", "enableAlley" or "lockCarriage".
  void sendNamed(std::string_view name, bool enabled);
  void debug(const std::string& line) const;
  void finishRunningMoves();
  // The crossings the detectives stand on (0 for one not placed): Jack's blockade.
  std::array<int, 5> detectiveCrossings() const;
  // The table as the rules read it, in the phase of the turn: the board's
  // taps are judged by whose turn it is (an overlay's question or offer
  // keeps taps from the board while it stands).
  rules::GameState judgedState() const;

  // --- nights and turns (controller_nights.cpp) ---
  void setupBoard();
  void chooseHideout(int spot, int nightToStart = 1);
  void startNight(int n);
  void start(int m);
  void advanceMoveCount(std::optional<int> n = std::nullopt);
  void toggleCurrentPlayer(std::optional<int> restoreCount);
  void endByMoveLimit();
  void checkEndTurn();
  bool enterPlay(const PieceId& piece);
  void enterHideout();
  // `how` unset: from the arrest question if it stands, else by the players.
  void endGame(std::optional<RoundEnd> how = std::nullopt);
  void setSetup(const GameSetup& setup);
  void setActiveDetective(int i);
  std::optional<PieceId> inPlay(Side side) const;
  void setFocus(Side side);

  // --- moves (controller_moves.cpp) ---
  // A tap is judged first and then takes effect (its debug lines, events,
  // a search, its record), so a replayed tap can be announced in between.
  struct TapJudgement {
    Move move;
    bool routed = false;     // the route was found on the board (it becomes currentRoute)
    bool placement = false;  // a detective out of play is placed
  };
  TapJudgement judgeTap(Side side, int spot) const;
  Move applyTap(TapJudgement judged);
  Move validMove(Side side, int spot) { return applyTap(judgeTap(side, spot)); }
  void search(int spot);
  // The answers to the search question, live or replayed; each records
  // itself in live play and pushes its undo entry.
  void findClue(int spot);
  void markSearched(int spot);
  void failArrest(int spot);
  void answerClue();
  void answerArrest();
  void clearSearchedMarks();
  // A recorded tap played again: announced, judged, flashed by the map and
  // moved once the flash is over, as the map does with a user's tap.
  void replayTap(Side side, int spot);
  void handOverReplayedTap();
  void handOver(const Move& move, const std::vector<Point>& points);
  void moveJack(const Move& move, const std::vector<Point>& points);
  void arriveJack(UndoEntry entry, int destination, bool crime);
  void moveDetective(const Move& move, const std::vector<Point>& points);

  // --- tokens (controller_tokens.cpp) ---
  bool tokenChoosable(rules::ActionKind toggle) const;
  void toggleCarriage();
  // The carriage chosen or put back, as a player's toggle or an undo's.
  void switchCarriage();
  void toggleAlley();
  void adjustTokenCount(const std::string& kind, bool giveBack);
  void announceMoveTrack(bool clear, int spot = 0);
  // The board's tokens change, and then the views hear of it.
  void placeToken(int spot, TokenType type);
  void undoToken(int spot);
  void clearTokens();
  void deselectTokens();

  // --- undo (controller_undo.cpp) ---
  void pushUndo(UndoEntry entry);
  // Gives the record of the action it took back, if it took one back.
  std::optional<RecordRef> undo(bool clearOnly);
  std::optional<RecordRef> undoOnce() { return undo(false); }
  std::optional<RecordRef> undoNewest();
  void reverse(const UndoRecord& record);
  void reverseJack(const UndoRecord& record);
  void reverseDetective(const UndoRecord& record);

  // --- the recorded game and its files (controller_saves.cpp) ---
  HistoryAction actionNow() const;
  RecordRef record(RecordKind kind, HistoryAction action);
  void recordChanged();
  void autosave();
  void writeHistoryFile();
  void deleteSavedFile(const std::string& name);
  void removeResumeFile();
  // This version's resume file was written or removed: the previous
  // version's, if it holds a game, would be offered again, and goes.
  void retirePreviousResumeFile();
  // Reads this version's file, or the previous version's while this one's is absent.
  std::optional<GameHistory> loadSavedGame(const std::string& fileName, const std::string& previousFileName);

  // --- resume and replay (controller_replay.cpp) ---
  void loadReplay();
  void resumeGame(bool atOnce);
  void rebuildEarlierNights(int resumedNight);
  void setUpResumedNight(int resumedNight);
  void endCatchUp();
  // Plays what is left of the catch-up at once and begins live play.
  void finishCatchUp();
  // The replay steps still to come in the current night.
  int stepsLeftInNight() const;
  // The resume's catch-up under the busy indicator: how far it has come,
  // and a tap that finishes it at once.
  void showCatchUp(int done, int total);
  void offerToFinishCatchUp(int total);
  void replay();
  void playRecord(const RecordRef& ref);
  // A recorded answer to a search's question, given again on its record.
  void playAnswer(const RecordRef& ref, const std::function<void(int)>& answer);
  void autoReplay(bool on);
  void rewind();
};

}  // namespace nt::game
