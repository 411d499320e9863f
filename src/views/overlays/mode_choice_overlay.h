#pragma once
// New Game's question, asked before the hideout is chosen: who plays Jack and
// who the detectives (people, or the computer at a level: the seat rows
// above), and how the game is played, whose two options start it: "Hidden
// Jack" (one device passed round, each side shown only what it may know) or
// "Open board" (everything shown). Open board is not offered while the
// computer has a side. Last time's choice is marked and the seats start as
// they were then.
#include <functional>
#include <memory>

#include "framework/runtime.h"
#include "game/game_mode.h"
#include "game/seats.h"
#include "views/overlays/seat_rows.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::views {

class ModeChoiceOverlay : public TwoChoiceOverlay {
 public:
  using Chosen = std::function<void(game::GameMode, const game::Seats&)>;
  ModeChoiceOverlay(Runtime& runtime, Chosen chosen);

  const game::Seats& seats() const { return rows_->seats(); }
  void setSeats(const game::Seats& seats);
  // Marks the mode chosen last time.
  void markLastMode(game::GameMode last);

 private:
  void seatsChanged();

  Chosen chosen_;
  std::shared_ptr<SeatRows> rows_;
  std::shared_ptr<Text> openMeans_;    // under Open board while it is offered
  std::shared_ptr<Text> openRefused_;  // in its place while the computer plays
  std::optional<game::GameMode> lastMode_;
};

using ModeChoiceOverlayPtr = std::shared_ptr<ModeChoiceOverlay>;

ModeChoiceOverlayPtr createModeChoiceOverlay(Runtime& runtime, ModeChoiceOverlay::Chosen chosen);

}  // namespace nt::views
