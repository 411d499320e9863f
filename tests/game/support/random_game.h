#pragma once
// The random-game driver of the controller's property tests: random legal
// taps, token choices, searches, arrests, hideouts, undos and ends played
// through the real controller on a headless table, with the invariants
// checked at every action and every autosave kept for resuming. Tests that
// watch a game as it goes hook in through onAction.
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/move_track.h"
#include "game/support/game_rig.h"
#include "game/support/game_snapshot.h"

namespace nt::game::testing {

// A sheet kept as the board's sheet keeps it: each of the controller's
// updateMoveTrack events written into it, and a recorded game written all at
// once where the controller hands one over (resume, replay).
class SheetRecorder {
 public:
  explicit SheetRecorder(Controller& controller) : sheets_(std::make_shared<Sheets>()) {
    // The listeners share what they write, so the recorder may be moved.
    listening_ += controller.on<UpdateMoveTrack>([sheets = sheets_](const UpdateMoveTrack& e) {
      sheets->track.write(TrackWrite{e.spot, e.turn, e.night, e.token});
    });
    auto fromFile = [sheets = sheets_](const GameHistory& h) {
      for (const auto& w : moveTrackOf(h)) sheets->track.write(w);
      // The file's sheet at the moment it is handed over, before anything plays.
      sheets->fromFileOnly = sheets->track;
    };
    listening_ += controller.on<ResumeGame>([fromFile](const ResumeGame& e) { fromFile(e.history); });
    listening_ += controller.on<PreloadReplay>([fromFile](const PreloadReplay& e) { fromFile(e.history); });
  }
  const MoveTrack& track() const { return sheets_->track; }
  const std::optional<MoveTrack>& fromFileOnly() const { return sheets_->fromFileOnly; }

 private:
  struct Sheets {
    MoveTrack track;
    std::optional<MoveTrack> fromFileOnly;
  };
  std::shared_ptr<Sheets> sheets_;
  Connections listening_;
};

// The cells in which two sheets differ, for a failure message.
std::string trackDifferences(const MoveTrack& want, const MoveTrack& got);

struct SavedPoint {
  std::string file;
  GameSnapshot state;
  MoveTrack sheet;  // the live sheet when the file was written
};

class RandomGame {
 public:
  explicit RandomGame(unsigned seed);

  void play();

  // Called before each action is chosen and once at the end, with the table
  // as the last action left it (moves may still be on their way).
  std::function<void()> onAction;
  // Set by every undo the driver makes; onAction's owner clears it.
  bool undoneSinceLastAction = false;
  // Only what a player can do: a token chosen while its HUD button would
  // take the tap (enabled and, for the carriage, not locked), the hideout
  // entered only while its offer stands (the last action made it).
  bool onlyWhatTheAppOffers = false;

  GameMode mode;
  GameRig live;
  SheetRecorder liveSheet{live.controller()};
  std::vector<SavedPoint> saves;
  bool finished = false;
  std::vector<std::string> failures;

 private:
  bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
  int pick(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng_); }
  template <class T>
  void shuffle(std::vector<T>& v) { std::shuffle(v.begin(), v.end(), rng_); }

  Controller& c() { return live.controller(); }
  bool endTurnEnabled() const {
    auto last = live.last("toggleEndTurn");
    return !last.is_null() && last["enabled"].get<bool>();
  }
  bool gameOver() const { return live.count("enableOverlay") > 0; }

  void fail(const std::string& what) { failures.push_back("seed " + std::to_string(seed_) + ": " + what); }
  void rest();
  void letRun();
  void noteSave();
  void checkInvariants();
  bool jackMoves();
  bool tryTaps(Side side, std::vector<int> candidates, int limit);
  void detectivesAct();
  void undoWholeNight();
  void undo();
  void toggleCarriage();
  void toggleAlley();

  std::mt19937 rng_;
  unsigned seed_;
  std::string lastFile_;
  bool unrecordedChange_ = false;
  GameSnapshot nightStart_;
  bool nightStartKnown_ = false;
  int hideoutOffers_ = 0;
  bool offerStands_ = false;
  // The HUD's token buttons, as the controller's events leave them.
  bool carriageEnabled_ = true, carriageLocked_ = false, alleyEnabled_ = true;
  Connections hud_;
};

}  // namespace nt::game::testing
