#pragma once
// New Game's rows of who plays: "Jack" and "Detectives", each a row of three
// segments (a person, the greedy computer, the strong one) of which the one
// chosen is filled. A tap on a segment gives its side to it under the rules
// of game/seats.h, so the computer taking one side hands the other back to
// people. The rows hold the choice being made on the screen, before any game
// exists; what is finally chosen goes to the game's set-up.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/display_object.h"
#include "framework/runtime.h"
#include "framework/shapes.h"
#include "game/seats.h"

namespace nt::views {

class SeatRows : public Group {
 public:
  // `mayChoose` says whether a tap may change a seat now (the overlay's own
  // hold-off); `changed` hears every change. Laid out about (centreX, top
  // row's centre), the second row `kRowPitch` below.
  SeatRows(Runtime& runtime, double centreX, double firstRowY, std::function<bool()> mayChoose,
           std::function<void(const game::Seats&)> changed);

  static constexpr double kRowPitch = 54;

  const game::Seats& seats() const { return seats_; }
  // Shows `seats` as chosen (last time's, when the question opens).
  void setSeats(const game::Seats& seats);

 private:
  struct Segment {
    game::Side side;
    std::optional<game::players::Level> level;  // none: people
    std::shared_ptr<Rect> pad;                  // the filled segment, which takes the taps
    std::shared_ptr<Text> label;
  };
  void tapOn(game::Side side, std::optional<game::players::Level> level);
  void fillChosen();  // the chosen segments filled, the rest open

  Runtime& runtime_;
  std::function<bool()> mayChoose_;
  std::function<void(const game::Seats&)> changed_;
  std::vector<Segment> segments_;
  game::Seats seats_;
};

}  // namespace nt::views
