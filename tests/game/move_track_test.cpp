// Jack's move track rebuilt from a recorded game: each of his moves in the
// cell it had in play, the carriage's second move in the next cell, and the
// rules of a cell (a clear takes the token's mark, a mark replaces a mark).
#include <gtest/gtest.h>

#include "game/move_track.h"

namespace nt::game {
namespace {

// Each record carries night 1 and leaves the move number to the caller. A non-zero carriageFrom
// turns the record into a carriage move. The expected writes show that its place in the turn then
// decides between a mark and the next cell.
HistoryRecord jack(int spot, int move, int carriageFrom = 0, bool alley = false) {
  HistoryRecord r;
  r.kind = RecordKind::SpotTap;
  r.action = {spot, "jack", 0, 1, move, "jack", carriageFrom, alley};
  return r;
}

HistoryRecord turn(const std::string& side, int move) {
  HistoryRecord r;
  r.kind = RecordKind::ToggleCurrentPlayer;
  r.action = {0, side, 0, 1, move, "", 0, false};
  return r;
}

// The aggregate takes the move before the night, the reverse of cell(night, move), and the night
// is fixed at 1.
TrackWrite at(int spot, int move, TrackToken token = TrackToken::None) { return {spot, move, 1, token}; }

struct PassCase {
  const char* what;
  HistorySlot slot;
  std::vector<TrackWrite> writes;
};

TEST(MoveTrackOf, EachMoveGoesWhereItStoodInPlay) {
  // In the third case both records say move 6 and carriageFrom 30. The first gives cell 6 its
  // Carriage mark, and the second goes to cell 7 without one. In the sixth case a detectives' turn
  // separates the records, so the second stays in cell 6.
  const PassCase cases[] = {
      {"an ordinary move", {jack(20, 6), turn("jack", 6)}, {at(20, 6)}},
      {"an alley move", {jack(20, 6, 0, true), turn("jack", 6)}, {at(20, 6, TrackToken::Alley)}},
      {"a carriage taken before the turn's move: its mark, then the second move a cell on",
       {jack(9, 6, 30), jack(2, 6, 30), turn("jack", 6)},
       {at(9, 6, TrackToken::Carriage), at(2, 7)}},
      {"a carriage taken after an ordinary move: the move it allows stands a cell on",
       {jack(9, 6), jack(2, 6, 9), turn("jack", 6)},
       {at(9, 6), at(2, 7)}},
      {"the second move of a carriage taken on move 20 has no cell",
       {jack(9, 20, 30), jack(2, 20, 30), turn("jack", 20)},
       {at(9, 20, TrackToken::Carriage), at(2, 21)}},
      {"the detectives' turn between two turns of Jack in one slot begins a new turn",
       {turn("detective", 6), jack(9, 6, 30), turn("jack", 6), turn("detective", 6), jack(4, 6, 9), turn("jack", 6)},
       {at(9, 6, TrackToken::Carriage), at(4, 6, TrackToken::Carriage)}},
      {"a lone record", {jack(20, 6)}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHistory h;
    // The slot is the same for each case, so the move-20 case, which expects cells 20 and 21,
    // shows that the cell follows the records' own move number.
    h.slot(1, 6) = c.slot;
    EXPECT_EQ(moveTrackOf(h), c.writes);
  }
}

TEST(MoveTrack, ACellKeepsItsSpotAndOneMarkUntilCleared) {
  MoveTrack track;
  EXPECT_TRUE(track.write(at(9, 6, TrackToken::Carriage)));
  EXPECT_TRUE(track.write(at(2, 7)));
  EXPECT_EQ(track.cell(1, 6), (TrackCell{9, TrackToken::Carriage}));
  EXPECT_EQ(track.cell(1, 7), (TrackCell{2, TrackToken::None}));
  track.write(at(8, 6));
  EXPECT_EQ(track.cell(1, 6), (TrackCell{8, TrackToken::Carriage})) << "a write without a token keeps the mark";
  track.write(at(8, 6, TrackToken::Alley));
  EXPECT_EQ(track.cell(1, 6), (TrackCell{8, TrackToken::Alley})) << "a mark replaces a mark";
  // An empty spot is what makes a write a clear. TrackToken::None alone would keep the Alley mark,
  // as the write to spot 8 showed.
  track.write({std::nullopt, 6, 1, TrackToken::None});
  EXPECT_EQ(track.cell(1, 6), TrackCell{}) << "a clear takes the mark too";
  // Cell 21 is the write that moveTrackOf still gives for a second move on move 20, so it is the
  // track that must refuse it. Night 5 and move 0 are refused in the same way.
  EXPECT_FALSE(track.write(at(2, 21)));
  EXPECT_FALSE(track.write({2, 1, 5, TrackToken::None}));
  EXPECT_FALSE(track.write(at(2, 0)));
}

}  // namespace
}  // namespace nt::game
