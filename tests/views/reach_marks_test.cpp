// The marks of where a piece can go, against the controller on the map's
// small street board: every location marked on Jack's turn is one the table
// takes his tap on, and every other is refused; the same for the crossings
// of a selected detective. Each tap is tried on a fresh table, as a tap
// taken changes it. In Hidden Jack Jack's marks wait for his eyes.
#include <gtest/gtest.h>

#include "views/map_support/map_world.h"
#include "views/reach_marks.h"

namespace nt::views::testing {
namespace {

// A table made ready by `setUp`, its marks as they stand then.
struct Marked {
  std::unique_ptr<MapWorld> world;
  std::shared_ptr<ReachMarks> marks;
};

template <class SetUp>
Marked marked(SetUp setUp, Audience audience = Audience::Everyone) {
  Marked m{std::make_unique<MapWorld>(), nullptr};
  setUp(*m.world);
  m.marks = createReachMarks(*m.world->runtime, *m.world->controller);
  m.marks->setAudience(audience);
  return m;
}

TEST(ReachMarks, JacksMarksAreTheLocationsTheTableTakesHisTapOn) {
  struct Case {
    const char* what;
    bool carriage;
  };
  for (const Case c : {Case{"an ordinary move", false}, Case{"with the carriage", true}}) {
    SCOPED_TRACE(c.what);
    auto setUp = [&](MapWorld& w) {
      w.jackToMoveFrom(8);
      if (c.carriage) w.controller->toggleCarriage();
      w.settle();
    };
    const int spots = marked(setUp).world->controller->graph().jackCount();
    const game::SpotSet marks = marked(setUp).marks->locations();
    EXPECT_TRUE(marks.any());
    for (int b = 1; b <= spots; ++b) {
      auto fresh = marked(setUp);
      EXPECT_EQ(fresh.world->controller->validMove(game::Side::Jack, b).accepted(), marks.test(b)) << "location " << b;
    }
  }
}

TEST(ReachMarks, ADetectivesMarksAreTheCrossingsTheTableTakesItsTapOn) {
  auto setUp = [](MapWorld& w) {
    w.jackToMoveFrom(8);
    w.controller->validMove(game::Side::Jack, 9);
    w.settle();
    w.endTurn();
    w.controller->setActiveDetective(1);
    w.settle();
  };
  auto first = marked(setUp);
  ASSERT_EQ(first.world->controller->currentPlayer(), game::Side::Detective);
  const game::SpotSet marks = first.marks->crossings();
  EXPECT_TRUE(marks.any());
  const int crossings = first.world->controller->graph().detectiveCount();
  for (int c = 1; c <= crossings; ++c) {
    auto fresh = marked(setUp);
    EXPECT_EQ(fresh.world->controller->validMove(game::Side::Detective, c).accepted(), marks.test(c)) << "crossing " << c;
  }
}

TEST(ReachMarks, InHiddenJackHisMarksWaitForHisEyes) {
  auto setUp = [](MapWorld& w) {
    w.controller->setMode(game::GameMode::Hidden);
    w.jackToMoveFrom(8);
    w.settle();
  };
  EXPECT_TRUE(marked(setUp, Audience::Detectives).marks->locations().none());
  EXPECT_TRUE(marked(setUp, Audience::Everyone).marks->locations().any());
}

}  // namespace
}  // namespace nt::views::testing
