#pragma once
// The computer at the table: whenever the game stands on a decision of a
// side the computer plays, it reads the table, has its player decide off
// the frame (a Thinker), and plays the answer as a person would, through
// the map's taps, the HUD's operations and the overlays' choices. Jack's
// player is handed the whole table and the public view; the detectives'
// only a PublicTable made from a table read without Jack's secret, so
// nothing of it is within their reach.
//
// Paced for the person to follow: each action waits kPauseMs from the
// moment the table came to rest, and the HUD says "Thinking..." while the
// computer holds the decision. A tap anywhere the person has no business
// while it plays (its unseen shield) says "Not your turn", lands the
// running move and skips the pause; the person's undo, back button, sheet
// and aid stay in reach. While the sheet lies over the board (it opens by
// itself at a night's end) the computer waits, so that nothing is played
// unseen beneath it. Computer Jack in front of people shows nothing of
// where he goes: no flash, his move lands at once, the hideout offer is
// never drawn.
//
// Every decision is seeded from the game's seed and the number of records
// so far, mixed with the public point of the turn (the selected detective,
// the token chosen, ...), and searched for a fixed number of playouts, so
// the same table always gives the same answer: a resumed game plays on,
// and an undone reply comes again, exactly as before. An answer that comes
// for a table that has changed since (an undo while it thought) is dropped.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/runtime.h"
#include "framework/shapes.h"
#include "game/controller.h"
#include "game/rules/game_state.h"
#include "game/rules/table_state.h"
#include "views/computer/thinker.h"
#include "views/map_view.h"
#include "views/movement_sheet.h"
#include "views/overlays/two_choice_overlay.h"
#include "views/user_hud.h"

namespace nt::views {

// What the computer plays through.
struct ComputerSeat {
  MapView& map;
  UserHud& hud;
  TwoChoiceOverlay& wait;
  TwoChoiceOverlay& arrest;
  TwoChoiceOverlay& hideout;
  TwoChoiceOverlay& endGame;
  const MovementSheet& sheet;
};

class ComputerTurns {
 public:
  static constexpr double kPauseMs = 600;
  // The strong players' playouts a decision: about 30 ms on a desktop
  // core, well under a second in the page.
  static constexpr int kPlayouts = 6000;

  // Use createComputerTurns.
  ComputerTurns(Runtime& runtime, game::Controller& controller, std::shared_ptr<const game::BoardData> board,
                ComputerSeat seat, std::unique_ptr<Thinker> thinker);
  ~ComputerTurns();
  ComputerTurns(const ComputerTurns&) = delete;
  ComputerTurns& operator=(const ComputerTurns&) = delete;

  // The unseen screen-wide rect that takes the person's taps while the
  // computer plays; the scene puts it above the board and its questions.
  const std::shared_ptr<Rect>& shield() const { return shield_; }

  // The side whose decision the game stands on, when the computer plays it
  // and nothing keeps it from deciding (no game over, replay or catch-up).
  bool holdsDecision() const;
  // Lands the running move and skips the pause before the next action.
  void hurry();

 private:
  friend std::shared_ptr<ComputerTurns> createComputerTurns(Runtime&, game::Controller&,
                                                            std::shared_ptr<const game::BoardData>, ComputerSeat,
                                                            std::unique_ptr<Thinker>);
  struct Brains;

  void listen(const std::weak_ptr<ComputerTurns>& self);
  void buildShield(const std::weak_ptr<ComputerTurns>& self);
  // A look at the table in the next frame.
  void wake();
  void tick();
  // The question standing over the board; none while an overlay fades.
  std::optional<game::rules::Asked> asked() const;
  std::optional<game::Side> decidingSide(game::rules::Asked asked) const;
  bool plays(game::Side side) const;
  bool atRest() const;
  void think(game::Side side, game::rules::Asked asked);
  bool play(const game::rules::Action& action);
  void drop();
  bool passesThrough(Point content) const;

  Runtime& runtime_;
  game::Controller& controller_;
  std::shared_ptr<const game::BoardData> board_;
  ComputerSeat seat_;
  std::unique_ptr<Thinker> thinker_;
  std::shared_ptr<Brains> brains_;  // made for the first decision; the thinker's jobs share it
  std::shared_ptr<Rect> shield_;
  std::optional<TimerId> tick_;
  // The table the plan was decided on, the plan's actions still to play,
  // and since when that table has stood at rest.
  std::optional<game::rules::GameState> decidedOn_;
  std::vector<game::rules::Action> plan_;
  double restingSince_ = 0;
  bool hurried_ = false;
  Connections connections_;
};

std::shared_ptr<ComputerTurns> createComputerTurns(Runtime& runtime, game::Controller& controller,
                                                   std::shared_ptr<const game::BoardData> board, ComputerSeat seat,
                                                   std::unique_ptr<Thinker> thinker);

}  // namespace nt::views
