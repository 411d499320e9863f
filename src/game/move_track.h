#pragma once
// What Jack's movement sheet holds: one cell per night and move count, each
// the JackSpot he stood on at that move, and behind the moves that used a
// token that token's mark. The game writes it move by move as it is played
// (the controller's updateMoveTrack); a recorded game gives the same cells
// all at once, through moveTrackOf.
#include <array>
#include <optional>
#include <vector>

#include "game/game_history.h"

namespace nt::game {

enum class TrackToken { None, Carriage, Alley };

// One write of a cell: a spot, or none to clear the cell and take its token
// mark away; a token other than None marks the cell, in place of any mark.
struct TrackWrite {
  std::optional<int> spot;
  int turn = 0;   // the move count, the column
  int night = 0;  // the row
  TrackToken token = TrackToken::None;
  bool operator==(const TrackWrite&) const = default;
};

struct TrackCell {
  std::optional<int> spot;
  TrackToken token = TrackToken::None;
  bool operator==(const TrackCell&) const = default;
};

class MoveTrack {
 public:
  static constexpr int kRows = kNights, kColumns = kSlots;

  // A row or column outside the track has no cell: the write is ignored and false.
  bool write(const TrackWrite& w);
  const TrackCell& cell(int night, int turn) const {
    return cells_.at(static_cast<std::size_t>(night - 1)).at(static_cast<std::size_t>(turn - 1));
  }
  bool operator==(const MoveTrack&) const = default;

 private:
  std::array<std::array<TrackCell, kColumns>, kRows> cells_{};
};

// The writes that fill a track with a recorded game as it stood when
// recorded, in the order to make them: the same cells as the game's own
// writes made while it was played.
std::vector<TrackWrite> moveTrackOf(const GameHistory& history);

}  // namespace nt::game
