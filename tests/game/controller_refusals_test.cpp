// Why a tap is not a move: the reason validMove gives with a refused tap,
// for each way the rules refuse one, and that a refused move moves nothing.
#include <gtest/gtest.h>

#include <functional>

#include "game/support/game_rig.h"
#include "game/support/rules_table.h"

namespace nt::game::testing {
namespace {

using namespace rules;

// Checks the rules' verdict on a tap separately from the carrying out of the move. validMove turns
// a side and a spot into a Move, which moveJack or moveDetective then plays, and settle lets the
// board come to rest before anything is compared. The first test walks a table of positions, each
// built on a fresh rig, and the second hands one accepted move to the wrong side before the right
// one. Jack's position and the undo depth show whether anything was played.
TEST(Refusals, EachRefusedTapSaysWhy) {
  struct Case {
    const char* what;
    std::function<void(GameRig&)> setUp;
    Side side;
    int spot;
    Refusal why;
  };
  const auto inPlayOnOne = [](GameRig& rig) { openNightOne(rig, 195, 1, kFarCrossings); };
  // Jack has to move before his turn can end here, so he stands on 7, not 1, in the cases built on
  // this.
  const auto detectivesTurn = [&](GameRig& rig) {
    inPlayOnOne(rig);
    moveJackTo(rig, 7);
    endTurn(rig);
  };
  const Case cases[] = {
      {"no JackSpot 0", inPlayOnOne, Side::Jack, 0, Refusal::NoSuchSpot},
      {"no JackSpot 196", inPlayOnOne, Side::Jack, 196, Refusal::NoSuchSpot},
      {"no crossing 0", inPlayOnOne, Side::Detective, 0, Refusal::NoSuchSpot},
      {"a crossing on Jack's turn", inPlayOnOne, Side::Detective, 3, Refusal::OtherSidesTurn},
      {"a JackSpot far from Jack", inPlayOnOne, Side::Jack, 195, Refusal::NoRoute},
      {"Jack has moved", [&](GameRig& rig) { inPlayOnOne(rig); moveJackTo(rig, 7); }, Side::Jack, 25,
       Refusal::TurnUsed},
      {"this night's crime scene",
       [](GameRig& rig) {
         rig.beginGame(195);
         moveJackTo(rig, 1);
         rig->enterHideout();
         rig.settle();
         rig->start(5);
         // Night 2: the crime scene of night 1 stays closed.
       },
       Side::Jack, 1, Refusal::CrimeScene},
      {"where Jack stands", inPlayOnOne, Side::Jack, 1, Refusal::StandsThere},
      {"next to Jack, the one crossing between held by a detective",
       [](GameRig& rig) { openNightOne(rig, 195, 1, {3, 120, 200, 210, 230}); }, Side::Jack, 7, Refusal::Blocked},
      {"no detective selected", detectivesTurn, Side::Detective, 101, Refusal::NoActiveDetective},
      {"the crossing the detective stands on",
       [&](GameRig& rig) {
         detectivesTurn(rig);
         // Without a selected detective the answer would be NoActiveDetective, as in the case
         // above, and the crossing would not be what is tested.
         rig->setActiveDetective(1);
       },
       Side::Detective, kFarCrossings[0], Refusal::StandsThere},
      {"a crossing beyond a detective's three steps",
       [&](GameRig& rig) {
         detectivesTurn(rig);
         rig->setActiveDetective(1);
       },
       Side::Detective, 3, Refusal::NoRoute},
      {"a JackSpot on the detectives' turn",
       [&](GameRig& rig) {
         detectivesTurn(rig);
         rig->setActiveDetective(1);
       },
       Side::Jack, 195, Refusal::OtherSidesTurn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig rig;
    // A fatal failure inside a helper only returns from that helper, so this stops the test before
    // it judges a half-built position.
    ASSERT_NO_FATAL_FAILURE(c.setUp(rig));
    // Read after the setup, whose own moves may already have added undo entries.
    const auto depth = rig->undoDepth();
    const Move move = rig->validMove(c.side, c.spot);
    EXPECT_FALSE(move);
    EXPECT_EQ(move.refused, c.why);
    EXPECT_EQ(move.side, c.side);
    EXPECT_EQ(move.destination, c.spot);
    EXPECT_FALSE(move.record);
    // Handed over anyway, a refused move does nothing.
    const int jackAt = rig->jackPosition();
    // Both sides' calls get the same refused move, with a point to travel to, so an empty path
    // cannot be why nothing happens.
    rig->moveJack(move, {Point{1, 1}});
    rig->moveDetective(move, {Point{1, 1}});
    rig.settle();
    EXPECT_EQ(rig->jackPosition(), jackAt);
    EXPECT_EQ(rig->undoDepth(), depth);
  }
}

TEST(Refusals, AMoveOfOneSideIsNotMadeForTheOther) {
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  const Move move = rig->validMove(Side::Jack, 7);
  ASSERT_TRUE(move);
  const auto depth = rig->undoDepth();
  rig->moveDetective(move, {Point{1, 1}});
  rig.settle();
  EXPECT_EQ(rig->undoDepth(), depth);
  // The same Move is still good for Jack after the detectives' call ignored it, and adds exactly
  // one undo entry.
  rig->moveJack(move, {Point{395, 180}});
  rig.settle();
  EXPECT_EQ(rig->jackPosition(), 7);
  EXPECT_EQ(rig->undoDepth(), depth + 1);
}

}  // namespace
}  // namespace nt::game::testing
