// Undo: each kind of action taken back, with the events its records send in
// the order they were added, the state it gives back, the record it takes
// out of the recorded game, the restart of a night on an empty stack, and
// the fades that play an entry's reversals one after the other.
//
// Fixture spots: JackSpot 1 touches crossings 3 and 4 only, 7 and 26 are its
// alley neighbours; 7 to 25 runs through crossing 41. Crossing 100 is far
// from all of them: 99 is two steps from it, 101 one.
#include <functional>

#include <gtest/gtest.h>

#include "game/support/game_rig.h"
#include "game/support/rules_table.h"

namespace nt::game::testing {
namespace {

using namespace rules;
using nlohmann::json;

// Expected first event when a placement or move of Jack is undone: the track entry for that turn
// is sent with an empty spot. The turn is the slot the action was recorded in, so 5 for the crime
// and 6 for the first move after it. The night is fixed at 1, so cases that use this helper must
// stay in night one.
json clearTrack(int turn) { return ev("updateMoveTrack", {{"spot", ""}, {"turn", turn}, {"night", 1}, {"token", false}}); }

// Crossings 3 and 4 are the only ones spot 1 touches, so detectives on both leave Jack no way out
// on foot from there. Cases that need a carriage or an alley open the night with this set.
constexpr std::array<int, 5> kBoxInOne{3, 4, 200, 210, 230};

// Adds up the records of one night over move slots 1 to 20. The parameterised test compares the
// total before and after an undo, so it notices a record lost from or left in a slot that the case
// itself doesn't look at.
std::size_t recordsIn(GameRig& rig, int night) {
  std::size_t n = 0;
  for (int m = 1; m <= 20; ++m) n += rig.controller().history().slot(night, m).size();
  return n;
}

// One row of the table below. The play step must leave the action under test on top of the undo
// stack, because the test body calls undo exactly once. The check runs after the fades have
// settled, so it can read final positions and alpha values.
struct UndoCase {
  const char* name;
  std::function<void(GameRig&)> play;   // up to and including the action to undo
  std::vector<json> events;             // what the undo sends
  std::function<void(GameRig&)> check;  // the state afterwards
};

class Undoes : public ::testing::TestWithParam<UndoCase> {};

// Holds for every row: one undo sends exactly the listed events in that order, pops one stack
// entry and removes one record from night one. An action that pushed two entries or wrote two
// records would fail here even if its own check passed.
TEST_P(Undoes, TakesBackExactlyTheLastAction) {
  const UndoCase& c = GetParam();
  GameRig rig;
  c.play(rig);
  const auto depth = rig->undoDepth();
  const auto records = recordsIn(rig, 1);
  // Set after the play step, so the events of the setup are not counted among those of the undo.
  EventMark mark(rig);
  rig->undo();
  EXPECT_EQ(mark.described(), c.events);
  EXPECT_EQ(rig->undoDepth(), depth - 1);
  EXPECT_EQ(recordsIn(rig, 1), records - 1);  // the undone action's record leaves the game
  // The events were compared before this point, so undo has to send them at once. Only the sprites
  // need time, and the checks read their resting x and alpha.
  rig.settle();
  c.check(rig);
}

// The lambda at the end turns each row's name into the test name. GoogleTest requires such names
// to be unique and made of letters, digits and underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Undo, Undoes,
    ::testing::Values(
        UndoCase{"crime_of_night_one",
                 [](GameRig& rig) {
                   rig.beginGame(195);
                   moveJackTo(rig, 1);
                 },
                 {clearTrack(5), ev("undoToken", {{"target", {{"id", 1}}}}), ev("toggleEndTurn", {{"enabled", false}})},
                 [](GameRig& rig) {
                   EXPECT_FALSE(rig->pieces().jack.inplay);
                   EXPECT_EQ(rig->pieces().jack.moves, 0);
                   EXPECT_EQ(rig.jack()->alpha, 0);
                   // An x of -100 is where a piece out of play is parked. The detective placement
                   // row expects the same value for a detective taken off the board.
                   EXPECT_EQ(rig.jack()->x, -100);
                   EXPECT_TRUE(rig->crimeSpots().empty());
                   EXPECT_EQ(rig->crimeCount(), 0);  // the crime is given back
                   EXPECT_EQ(rig->jackPosition(), 0);
                   EXPECT_FALSE(rig.area(1).token);
                   // The crime was recorded under move 5, the count a night begins with, so its
                   // slot must be empty again.
                   EXPECT_TRUE(rig->history().slot(1, 5).empty());
                   // The same crime may be placed again, and brings him in again.
                   moveJackTo(rig, 1);
                   EXPECT_TRUE(rig->pieces().jack.inplay);
                 }},
        UndoCase{"ordinary_move",
                 [](GameRig& rig) {
                   openNightOne(rig, 195, 1, kFarCrossings);
                   moveJackTo(rig, 7);
                 },
                 {clearTrack(6), ev("undoToken", {{"target", {{"id", 7}}}}), ev("toggleEndTurn", {{"enabled", false}})},
                 [](GameRig& rig) {
                   EXPECT_EQ(rig->jackPosition(), 1);
                   EXPECT_EQ(rig->pieces().jack.moves, 0);
                   EXPECT_EQ(rig.jack()->x, 381);
                   EXPECT_EQ(rig.jack()->y, 69);
                   EXPECT_EQ(rig.jack()->alpha, 1.0);
                   EXPECT_TRUE(rig->currentRoute().empty());
                   EXPECT_FALSE(rig.area(7).token);
                   EXPECT_TRUE(rig->validMove(Side::Jack, 7));
                 }},
        UndoCase{"carriage_second_leg",
                 [](GameRig& rig) {
                   openNightOne(rig, 195, 1, kBoxInOne);
                   // The carriage has to be chosen before the first leg. With 3 and 4 occupied,
                   // the pair 1 to 7 to 25 is then played as two taps, each with its own undo
                   // entry, and this row takes back only the second.
                   rig->toggleCarriage();
                   moveJackTo(rig, 7);
                   moveJackTo(rig, 25);
                 },
                 {clearTrack(7), ev("undoToken", {{"target", {{"id", 25}}}}), ev("setCarriageCount", {{"count", 3}}),
                  ev("toggleCarriage", {{"enabled", false}}), ev("enableCarriage", {{"enabled", false}}),
                  ev("enableAlley", {{"enabled", false}}), ev("enableCarriage", {{"enabled", true}}),
                  ev("setMoveCount", {{"count", 6}}), ev("lockCarriage", {{"enabled", true}}),
                  ev("toggleCarriage", {{"enabled", true}}), ev("toggleEndTurn", {{"enabled", false}})},
                 [](GameRig& rig) {
                   // The second leg raises the move count from 6 to 7 and uses up a carriage, 3 to
                   // 2. Its undo reverses both but leaves Jack on 7 in the middle of the carriage
                   // move, with one move made.
                   EXPECT_EQ(rig->moveCount(), 6);
                   EXPECT_EQ(rig->carriageCount(), 3);
                   EXPECT_EQ(rig->jackPosition(), 7);
                   EXPECT_EQ(rig->pieces().jack.moves, 1);
                   // Chosen again from where the carriage move began: still no way back there.
                   EXPECT_EQ(rig->carriageActive(), 1);
                   EXPECT_FALSE(rig->validMove(Side::Jack, 1));
                   // Playing the leg again must give the same 7 and 2 as the first time, which
                   // shows that the undo restored the carriage state in full and not just the
                   // numbers on display.
                   moveJackTo(rig, 25);
                   EXPECT_EQ(rig->moveCount(), 7);
                   EXPECT_EQ(rig->carriageCount(), 2);
                 }},
        UndoCase{"carriage_first_leg",
                 [](GameRig& rig) {
                   openNightOne(rig, 195, 1, kBoxInOne);
                   rig->toggleCarriage();
                   moveJackTo(rig, 7);
                 },
                 {clearTrack(6), ev("undoToken", {{"target", {{"id", 7}}}}), ev("enableAlley", {{"enabled", true}}),
                  ev("lockCarriage", {{"enabled", false}}), ev("toggleEndTurn", {{"enabled", false}})},
                 [](GameRig& rig) {
                   EXPECT_EQ(rig->jackPosition(), 1);
                   EXPECT_EQ(rig->pieces().jack.moves, 0);
                   EXPECT_EQ(rig->carriageActive(), 1);  // still chosen
                   // Still 3 because the first leg spends nothing: the carriage is charged on the
                   // second leg, which is why no setCarriageCount event is expected in this row.
                   EXPECT_EQ(rig->carriageCount(), 3);
                   EXPECT_EQ(rig->moveCount(), 6);
                 }},
        UndoCase{"alley_move",
                 [](GameRig& rig) {
                   openNightOne(rig, 195, 1, kBoxInOne);
                   rig->toggleAlley();
                   moveJackTo(rig, 7);
                 },
                 {clearTrack(6), ev("undoToken", {{"target", {{"id", 7}}}}), ev("setAlleyCount", {{"count", 2}}),
                  ev("toggleAlley", {{"enabled", false}}), ev("enableCarriage", {{"enabled", false}}),
                  ev("enableAlley", {{"enabled", false}}), ev("enableCarriage", {{"enabled", true}}),
                  ev("enableAlley", {{"enabled", true}}), ev("toggleEndTurn", {{"enabled", false}})},
                 [](GameRig& rig) {
                   EXPECT_EQ(rig->alleyCount(), 2);
                   // The alley is given back but no longer chosen, unlike the carriage, which
                   // stays chosen after its first leg is undone. Jack must therefore choose it
                   // again before 7 becomes a valid target.
                   EXPECT_FALSE(rig->alleyActive());
                   EXPECT_EQ(rig->jackPosition(), 1);
                   EXPECT_FALSE(rig->validMove(Side::Jack, 7));  // blocked without it
                 }},
        UndoCase{"jacks_end_of_turn",
                 [](GameRig& rig) {
                   openNightOne(rig, 195, 1, kFarCrossings);
                   moveJackTo(rig, 7);
                   endTurn(rig);
                 },
                 {ev("setMoveCount", {{"count", 6}}), ev("enableAlley", {{"enabled", true}}),
                  ev("enableCarriage", {{"enabled", true}}), ev("toggleCurrentPlayer", {{"isJack", true}}),
                  ev("toggleEndTurn", {{"enabled", false}}), ev("toggleEndTurn", {{"enabled", true}})},
                 [](GameRig& rig) {
                   EXPECT_EQ(rig->currentPlayer(), Side::Jack);
                   EXPECT_EQ(rig->moveCount(), 6);
                   EXPECT_EQ(rig->pieces().jack.moves, 1);
                   EXPECT_TRUE(rig->pieces().jack.active);
                   EXPECT_EQ(rig.jack()->alpha, 1.0);
                   // Undoing the end of the turn must not touch the move made before it. That move
                   // keeps its record and its count of 1, and so the last toggleEndTurn event is
                   // the enabled one.
                   EXPECT_EQ(rig->history().slot(1, 6).size(), 1u);  // the move's record only
                 }},
        UndoCase{"detective_placement",
                 [](GameRig& rig) {
                   rig.beginGame(195);
                   moveJackTo(rig, 1);
                   endTurn(rig);
                   moveDetectiveTo(rig, 1, 100);
                 },
                 {ev("enableDetective", {{"target", 1}, {"enabled", false}}), ev("toggleEndTurn", {{"enabled", false}})},
                 [](GameRig& rig) {
                   const auto& d = *rig.detective(1);
                   const auto& piece = rig->pieces().detective(1);
                   EXPECT_FALSE(piece.inplay);
                   // A detective not yet placed carries 3 in its move counter, while one on the
                   // board that has not moved this turn carries 0, as the next row expects.
                   // Restoring 0 here would mix up the two states.
                   EXPECT_EQ(piece.moves, 3);
                   EXPECT_EQ(piece.spot, 0);
                   EXPECT_EQ(d.alpha, 0);
                   EXPECT_EQ(d.x, -100);
                   EXPECT_FALSE(rig->blocked(100));
                 }},
        UndoCase{"detective_two_steps",
                 [](GameRig& rig) {
                   openNightOne(rig, 195, 1, kFarCrossings);
                   moveJackTo(rig, 7);
                   endTurn(rig);
                   // Going from 100 to 99 takes two steps but is one entry on the stack, so a
                   // single undo brings the counter from 2 to 0 and the piece straight back to
                   // 100.
                   moveDetectiveTo(rig, 1, 99);
                 },
                 {ev("enableDetective", {{"target", 1}, {"enabled", false}}), ev("toggleEndTurn", {{"enabled", true}})},
                 [](GameRig& rig) {
                   const auto& d = *rig.detective(1);
                   const auto& piece = rig->pieces().detective(1);
                   EXPECT_EQ(piece.moves, 0);
                   EXPECT_EQ(piece.spot, 100);
                   EXPECT_TRUE(piece.inplay);
                   EXPECT_EQ(d.alpha, 1.0);
                   // The board array counts from zero, so index 99 is crossing 100, where the
                   // detective started, and not crossing 99, which it has just left.
                   EXPECT_EQ(d.x, rig->board().detective[99].x);
                   EXPECT_TRUE(rig->blocked(100));
                   EXPECT_FALSE(rig->blocked(99));
                 }},
        UndoCase{"found_clue",
                 [](GameRig& rig) {
                   // Jack into 26 through crossing 4; detective 2 on 23 steps to 4 (one step) and searches 26.
                   openNightOne(rig, 195, 1, {3, 23, 200, 210, 230});
                   moveJackTo(rig, 26);
                   endTurn(rig);
                   moveDetectiveTo(rig, 1, 4);
                   rig->setActiveDetective(1);
                   // Crossing 4 touches spot 1, so the detective standing there can search the
                   // crime scene. This tap is the action taken back, and the step to 4 before it
                   // must survive.
                   rig.tapJack(1);  // the crime scene shows its token
                   rig.settle();
                 },
                 {ev("undoToken", {{"target", {{"id", 1}}}}), ev("toggleEndTurn", {{"enabled", true}})},
                 [](GameRig& rig) {
                   // The step to crossing 4 still counts; only the search is undone. The last
                   // record left in slot 6 is accordingly a SpotTap, and the area shows its crime
                   // token again.
                   EXPECT_EQ(rig->pieces().detective(1).moves, 1);
                   EXPECT_EQ(rig.area(1).token, TokenType::Crime);
                   EXPECT_EQ(rig->history().slot(1, 6).back().kind, RecordKind::SpotTap);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Ending the detectives' turn moves the count from 6 to 7. Undoing it must bring back each
// detective's own move counter: 1 and 1 for the two that stepped and 0 for the third. Only the two
// that moved get an enableDetective event.
TEST(Undo, TheDetectivesEndOfTurnComesBackWithTheMovesMade) {
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  moveJackTo(rig, 7);
  endTurn(rig);
  moveDetectiveTo(rig, 1, 101);  // one step
  moveDetectiveTo(rig, 2, 121);  // one step from 120, where detective 2 stands
  rig->setActiveDetective(2);
  endTurn(rig);
  ASSERT_EQ(rig->moveCount(), 7);
  EventMark mark(rig);
  rig->undo();
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("setMoveCount", {{"count", 6}}), ev("toggleAlley", {{"enabled", false}}),
                               ev("toggleCarriage", {{"enabled", false}}), ev("enableAlley", {{"enabled", false}}),
                               ev("enableCarriage", {{"enabled", false}}), ev("toggleCurrentPlayer", {{"isJack", false}}),
                               ev("toggleEndTurn", {{"enabled", true}}),
                               ev("enableDetective", {{"target", 1}, {"enabled", true}}),
                               ev("enableDetective", {{"target", 2}, {"enabled", true}}),
                               ev("toggleEndTurn", {{"enabled", true}})}));
  EXPECT_EQ(rig->currentPlayer(), Side::Detective);
  EXPECT_EQ(rig->moveCount(), 6);
  EXPECT_EQ(rig->pieces().detective(1).moves, 1);
  EXPECT_EQ(rig->pieces().detective(2).moves, 1);
  EXPECT_EQ(rig->pieces().detective(3).moves, 0);
  // The end of the detectives' turn was recorded under the new count 7, not under 6, so slot 7 is
  // the one that has to be empty.
  EXPECT_TRUE(rig->history().slot(1, 7).empty());
  rig.settle();
  // Jack is drawn at 0.6 while the detectives play and at 1.0 in his own turn, so this also shows
  // that the sprite followed the change of player back.
  EXPECT_DOUBLE_EQ(rig.jack()->alpha, 0.6);
}

TEST(Undo, AnEmptyStackRestartsTheNight) {
  GameRig rig;
  rig.beginGame(195, 3);
  ASSERT_EQ(rig->undoDepth(), 0u);
  EventMark mark(rig);
  rig->undo();
  // Only names and order are compared here, not the event data. toggleEndTurn is expected twice,
  // so both places in the list matter.
  EXPECT_EQ(mark.names(), (std::vector<std::string>{"placeToken", "setNight", "setAlleyCount", "setCarriageCount",
                                                    "toggleTokens", "toggleHideoutSelect", "toggleEndTurn",
                                                    "toggleUndo", "enableAlley", "enableCarriage", "enableAutoPlay",
                                                    "toggleActionOverlay", "toggleEndTurn"}));
  EXPECT_EQ(rig->moveCount(), 5);
  EXPECT_EQ(rig->night(), 1);
  rig.settle();
  EXPECT_TRUE(rig.waitOverlayShown());

  // After a crime and its undo, a second undo restarts the night too, and
  // the night then holds no record.
  rig->start(4);
  moveJackTo(rig, 1);
  rig->undo();
  // Makes sure the first undo removed just the crime. The next call then really meets an empty
  // stack and takes the restart path, which ends with the wait overlay shown and the count at 5.
  ASSERT_EQ(rig->undoDepth(), 0u);
  rig.settle();
  rig->undo();
  rig.settle();
  EXPECT_EQ(rig->moveCount(), 5);
  EXPECT_TRUE(rig.waitOverlayShown());
  EXPECT_EQ(recordsIn(rig, 1), 0u);
}

TEST(Undo, UndoStaysOfferedWhileJackIsOutOfPlay) {
  GameRig rig;
  rig.beginGame(195);
  moveJackTo(rig, 1);
  EventMark mark(rig);
  rig->undo();  // the stack is empty now, but Jack is out of play
  // An empty stack alone must not switch the undo button off: with Jack out of play, another undo
  // still has a use, as it restarts the night.
  EXPECT_EQ(mark.count("toggleUndo"), 0);
  EXPECT_EQ(rig->undoDepth(), 0u);
}

TEST(Undo, ReversalsPlayOneAfterTheOther) {
  // Undoing the crime that brought Jack in: out over 100 ms, across, then
  // (no longer in play) kept hidden, and the fade-out of his entering play
  // waits 200 ms, so he ends hidden where he was before the crime.
  GameRig rig;
  rig.beginGame(195);
  moveJackTo(rig, 1);
  ASSERT_EQ(rig.jack()->alpha, 1.0);
  rig->undo();
  rig.advance(50);
  EXPECT_GT(rig.jack()->alpha, 0.0);
  EXPECT_LT(rig.jack()->alpha, 1.0);
  EXPECT_EQ(rig.jack()->x, 381);  // still on the crime scene
  // Brings the total to 120 ms, just past the 100 ms fade-out. The jump from 381 to -100 must have
  // happened by now, and not while he was still visible.
  rig.advance(70);
  EXPECT_EQ(rig.jack()->x, -100);  // across once faded out
  EXPECT_EQ(rig.jack()->alpha, 0);
  rig.settle();
  EXPECT_EQ(rig.jack()->alpha, 0);

  // A move of Jack in play: out, across, back in.
  GameRig moved;
  openNightOne(moved, 195, 1, kFarCrossings);
  moveJackTo(moved, 7);
  moved->undo();
  moved.advance(50);
  // Halfway through the fade-out he still stands at 395, the x of spot 7.
  EXPECT_EQ(moved.jack()->x, 395);
  EXPECT_LT(moved.jack()->alpha, 1.0);
  moved.advance(70);
  EXPECT_EQ(moved.jack()->x, 381);
  // At 120 ms he has moved and is about 20 ms into the fade back in, so below one half. At 180 ms
  // he is past one half but not yet fully shown, which proves the fades run in sequence and not
  // together.
  EXPECT_LT(moved.jack()->alpha, 0.5);
  moved.advance(60);
  EXPECT_GT(moved.jack()->alpha, 0.5);
  EXPECT_LT(moved.jack()->alpha, 1.0);
  moved.settle();
  EXPECT_EQ(moved.jack()->alpha, 1.0);
}

TEST(Undo, UndoDuringAJourneyLandsTheMoveFirst) {
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  // A bare tap instead of moveJackTo, because the test needs Jack still travelling when undo is
  // called. The move is completed first and then taken back, so neither a token on 7 nor a record
  // in slot 6 may remain.
  ASSERT_TRUE(rig.tapJack(7));
  rig.advance(200);  // flashed and on its way
  ASSERT_TRUE(rig->moveInProgress());
  rig->undo();
  rig.settle();
  EXPECT_EQ(rig->jackPosition(), 1);
  EXPECT_EQ(rig.jack()->x, 381);
  EXPECT_FALSE(rig.area(7).token);
  EXPECT_EQ(rig->history().slot(1, 6).size(), 0u);
}

// Compare the placement on night one, where undo returns the detective to spot 0. Here it already
// had a crossing from the night before, so undo must give back 100 and its block, while the piece
// still counts as not in play for this night.
TEST(Undo, APlacementUndoneOnALaterNightPutsTheDetectiveBackOnItsCrossing) {
  // Night 1 ends with Jack home on 26 (through crossing 4); the detectives
  // keep their crossings into night 2.
  GameRig rig;
  // Hideout 26 can be reached from the crime on 1 in a single move, which lets the night end at
  // once through enterHideout. The detectives stay out of the way on the far crossings.
  openNightOne(rig, 26, 1, kFarCrossings);
  moveJackTo(rig, 26);
  rig->enterHideout();
  rig.settle();
  rig->start(5);
  moveJackTo(rig, 7);
  endTurn(rig);
  moveDetectiveTo(rig, 1, 101);
  EXPECT_FALSE(rig->blocked(100));
  rig->undo();
  rig.settle();
  EXPECT_EQ(rig->pieces().detective(1).spot, 100);
  EXPECT_TRUE(rig->blocked(100));
  EXPECT_FALSE(rig->blocked(101));
  EXPECT_FALSE(rig->pieces().detective(1).inplay);
}

}  // namespace
}  // namespace nt::game::testing

namespace nt::game::testing {
namespace {

using namespace rules;

// Night 3, Jack's first crime on 1 (he stays out of play).
void nightThreeFirstCrime(GameRig& rig) {
  rig.beginGame(195);
  rig->enterHideout();
  rig.settle();
  rig->start(5);
  rig->enterHideout();
  rig.settle();
  rig->start(5);
  rig.settle();
  moveJackTo(rig, 1);
}

TEST(UndoNightThree, TheFirstCrimeUndoneLeavesJackHiddenAndTheCountAtNothing) {
  GameRig rig;
  nightThreeFirstCrime(rig);
  endTurn(rig);
  rig->undo();  // the turn change
  rig.settle();
  ASSERT_EQ(rig->currentPlayer(), Side::Jack);
  // With the turn change undone the crime is still in place, so Jack may end his turn again. Once
  // the crime is undone as well, the last such event must be the disabled one.
  EXPECT_EQ(rig.last("toggleEndTurn")["enabled"], true);
  rig->undo();  // the crime
  rig.settle();
  EXPECT_EQ(rig->crimeCount(), 0);
  EXPECT_EQ(rig.jack()->alpha, 0);
  EXPECT_FALSE(rig->pieces().jack.inplay);
  EXPECT_EQ(rig.last("toggleEndTurn")["enabled"], false);
  // Two crimes are still needed before he enters play.
  moveJackTo(rig, 7);
  EXPECT_FALSE(rig->pieces().jack.inplay);
  EXPECT_EQ(rig->crimeCount(), 1);
}

TEST(UndoNightThree, TheSecondCrimeUndoneMayBePlacedAgain) {
  GameRig rig;
  nightThreeFirstCrime(rig);
  endTurn(rig);
  // No detective was placed on the two skipped nights, so they are put on the board here before
  // their turn is ended.
  placeDetectives(rig, kFarCrossings);
  endTurn(rig);
  moveJackTo(rig, 7);
  ASSERT_TRUE(rig->pieces().jack.inplay);
  // The list holds only the second crime, 7, although spot 1 was used earlier this night. Undo
  // therefore leaves it empty while the crime count stays at 1.
  ASSERT_EQ(rig->crimeSpots(), std::vector<int>{7});
  rig->undo();
  rig.settle();
  EXPECT_FALSE(rig->pieces().jack.inplay);
  EXPECT_EQ(rig->pieces().jack.moves, 0);
  EXPECT_TRUE(rig->crimeSpots().empty());
  EXPECT_EQ(rig->crimeCount(), 1);
  EXPECT_EQ(rig.jack()->alpha, 0);
  // One crime is still counted, so a single new one is enough to bring Jack into play. It goes on
  // 26 instead of 7 to show that the choice of spot is open again.
  moveJackTo(rig, 26);
  EXPECT_TRUE(rig->pieces().jack.inplay);
  EXPECT_EQ(rig->crimeSpots(), std::vector<int>{26});
}

}  // namespace
}  // namespace nt::game::testing
