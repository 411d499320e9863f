#pragma once
// Jack's movement sheet: one row per night and one cell per move count,
// each cell the JackSpot Jack stood on at that move, with a faint carriage
// or alley image behind the moves that used a token, and the hideout at the
// top. Around it the end of a night or of the game, a hint how to close it,
// and after the game the ways on: "Quit to Menu" and "Begin Replay", which
// it hands to whoever listens with onWayOn (the scene, which leaves).
// It calls no operation of the controller.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "framework/runtime.h"
#include "game/controller.h"
#include "game/game_history.h"
#include "game/move_track.h"
#include "views/audience.h"
#include "views/latest_tweens.h"
#include "views/sheet_layout.h"

namespace nt::views {

using game::TrackToken;

// The sheet's buttons after the game.
enum class WayOn { QuitToMenu, BeginReplay };

// The open sheet has begun to close (a tap on it or the back key).
struct SheetClosed {};

class MovementSheet : public Group {
 public:
  MovementSheet(Runtime& runtime, game::Controller& controller, bool replay);

  // Hears a tap on Quit to Menu or Begin Replay until the connection drops.
  [[nodiscard]] Connection onWayOn(std::function<void(const WayOn&)> handler) { return wayOn_.connect(std::move(handler)); }
  [[nodiscard]] Connection onClosed(std::function<void(const SheetClosed&)> handler) {
    return closed_.connect(std::move(handler));
  }

  // Writes one cell: the spot shown at row `night`, column `turn`; no spot
  // clears it (and takes away its token background). A row or column
  // outside the track has no cell, and the write is ignored.
  void updateMoveTrack(std::optional<int> spot, int turn, int night, TrackToken token);

  // Opens a closed sheet, closes an open one (or one part way through a
  // fade); nothing once the game is over, but for opening again the sheet
  // at the end of a replay that the back key closed.
  void toggle();
  // The controller's request to toggle: as `toggle`, except right after the
  // end of a night or of the game, when the sheet ends up shown.
  void toggleAsked();

  // Fills the track from a recorded game as the game's own writes filled it
  // while it was played. Neither clears nor opens.
  void writeHistory(const game::GameHistory& history);

  void listen(const std::weak_ptr<MovementSheet>& self);

  // Places the sheet in the middle of the screen's new size, its backdrop
  // over the whole of it; open or closed, it stays so.
  void relayout();

  // For the detectives' eyes the sheet shows its public part only: which
  // cells are used (with their token marks), each night's crime scene, the
  // clues found; no location of Jack's trail and no hideout.
  void setAudience(Audience audience);

  bool dismissable() const { return dismissable_; }
  // Any of the sheet on screen, open or part way through a fade: it lies
  // over the board, and a toggle now closes it.
  bool shown() const { return alpha > 0; }
  const game::MoveTrack& track() const { return track_; }

 private:
  std::shared_ptr<Text> text(const std::string& content, double size, bool onBackdrop = false) const;
  GroupPtr button(const std::string& name, const std::string& icon, const std::string& label, bool alignRight, WayOn way);
  void debug(const std::string& message) const;
  void fadeTo(double alpha, std::function<void()> onComplete = {});
  // The back key over the open sheet. True when it did something.
  bool goBack();
  void resetCaptions();
  void onRound(game::Side winner);
  void onOverlay(bool enabled);
  void onReplayEnabled(bool enabled);
  // What a written cell shows to those looking now.
  std::string cellText(int night, int turn) const;
  void redrawCells();
  // The line of the clues found, for the detectives' eyes only and never
  // over the caption of a night's or the game's end.
  void updateClueLine();

  Runtime& runtime_;
  game::Controller& controller_;
  const bool replay_;
  Connections connections_;  // the controller's events, heard while the sheet lives
  const SheetLayout layout_;
  LatestTweens tweens_;
  bool dismissable_ = true;
  bool roundJustEnded_ = false;  // a night or the game has just ended; its toggle shows
  game::MoveTrack track_;  // what the cells show
  Audience audience_ = Audience::Everyone;

  std::shared_ptr<Rect> backdrop_;
  GroupPtr tokenLayer_;
  std::array<std::array<std::shared_ptr<Text>, SheetLayout::kColumns>, SheetLayout::kRows> cells_;
  std::array<std::array<std::shared_ptr<Rect>, SheetLayout::kColumns>, SheetLayout::kRows> backgrounds_;
  std::shared_ptr<Text> highlighted_;  // replay screen only: the cell written last
  std::shared_ptr<Text> hideout_, gameOver_, escaped_, tapToReturn_, tapToContinue_, winner_, clues_;
  std::optional<game::RoundEnd> lastEnd_;  // how the last round ended
  Connection gameEnds_;
  GroupPtr beginReplay_, quitToMenu_;
  Signal<WayOn> wayOn_;
  Signal<SheetClosed> closed_;
  BackEntry backKey_;  // while open
};

// Builds the sheet, hidden; `replay` is true on the replay screen.
std::shared_ptr<MovementSheet> createMovementSheet(Runtime& runtime, game::Controller& controller,
                                                   bool replay = false);

}  // namespace nt::views
