// The wait overlay: the counter behind WAIT and KILL, its label, its reset
// on every showing, and its part in the controller's night start.
#include <gtest/gtest.h>

#include "views/overlay_support/overlay_stage.h"
#include "views/overlays/wait_overlay.h"

namespace nt::test {
namespace {

struct WaitOverlay : ::testing::Test {
  OverlayStage stage;
  views::TwoChoiceOverlayPtr overlay;

  void SetUp() override {
    // Journalled before the overlay listens, so each request stands before its answer.
    stage.journalGameEvents({"setMoveCount", "toggleActionOverlay"});
    overlay = views::createWaitOverlay(stage.runtime(), stage.controller());
    stage.place(overlay);
  }

  void ask() {
    stage.controller().events().send(game::ToggleActionOverlay{true});
    stage.settle();
  }
  void waits(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(stage.tapUpper());
  }
  std::vector<std::string> moveCounts() const { return stage.journalLinesWith("event setMoveCount"); }
  std::string moveCount(int m) const { return "event setMoveCount {\"count\":" + std::to_string(m) + "}"; }
};

struct WaitCase {
  int waits;
  const char* label;
  double labelAlpha;
  int startsAt;
};

TEST_F(WaitOverlay, EachWaitMovesTheNightsFirstMoveDownToOne) {
  const WaitCase cases[] = {
      {0, "WAIT (I)", 1, 5},   {1, "WAIT (II)", 1, 4}, {2, "WAIT (III)", 1, 3},
      {3, "WAIT (IV)", 1, 2},  {4, "WAIT (V)", 0.5, 1},
      {5, "WAIT (V)", 0.5, 1},  // the fifth wait is taken by nobody
      {9, "WAIT (V)", 0.5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waits);
    ask();
    stage.clearJournal();
    waits(c.waits);
    EXPECT_EQ(overlay->upperText().text(), c.label);
    EXPECT_DOUBLE_EQ(overlay->upperText().alpha, c.labelAlpha);
    // The pad follows the label as it grows: its ends still take taps.
    const Bounds text = overlay->upperText().contentBounds(), pad = overlay->upperPad().contentBounds();
    EXPECT_LT(pad.xMin, text.xMin);
    EXPECT_GT(pad.xMax, text.xMax);
    EXPECT_TRUE(moveCounts().empty()) << "WAIT calls nothing";
    EXPECT_DOUBLE_EQ(overlay->alpha, 1) << "WAIT keeps the overlay up";

    ASSERT_TRUE(stage.tapLower());
    EXPECT_EQ(moveCounts(), std::vector<std::string>{moveCount(c.startsAt)});
    stage.settle();
    EXPECT_DOUBLE_EQ(overlay->alpha, 0);
    EXPECT_EQ(stage.tapsBeneath(), 0);
  }
}

TEST_F(WaitOverlay, TheLabelStaysCentredAsItGrows) {
  ask();
  waits(2);
  const Bounds b = overlay->upperText().contentBounds();
  EXPECT_NEAR((b.xMin + b.xMax) / 2, OverlayStage::kWidth / 2, 1e-9);
  EXPECT_LT(b.yMax, OverlayStage::kHeight / 2);
}

TEST_F(WaitOverlay, EveryShowingStartsAgainAtFive) {
  ask();
  waits(4);
  ASSERT_DOUBLE_EQ(overlay->upperText().alpha, 0.5);
  stage.tapLower();
  stage.settle();

  ask();
  EXPECT_EQ(overlay->upperText().text(), "WAIT (I)");
  EXPECT_DOUBLE_EQ(overlay->upperText().alpha, 1);
  stage.clearJournal();
  stage.tapLower();
  EXPECT_EQ(moveCounts(), std::vector<std::string>{moveCount(5)});
}

TEST_F(WaitOverlay, KillLeavesTheHidingToTheController) {
  ask();
  stage.clearJournal();
  stage.tapLower();
  // One hide, the one asked for by start; the overlay did not hide itself as well.
  EXPECT_EQ(stage.journal(), (std::vector<std::string>{"[createWaitOverlay][setWait] Kill (5)", moveCount(5),
                                                       "event toggleActionOverlay {\"enabled\":true}",
                                                       "[createWaitOverlay][setWait] Hide Overlay"}));
}

TEST_F(WaitOverlay, AnEventsEnabledFieldDoesNotMatter) {
  stage.controller().events().send(game::ToggleActionOverlay{false});
  stage.settle();
  EXPECT_DOUBLE_EQ(overlay->alpha, 1);
  stage.controller().events().send(game::ToggleActionOverlay{});
  stage.settle();
  EXPECT_DOUBLE_EQ(overlay->alpha, 0);
}

TEST_F(WaitOverlay, ItComesUpForEveryNightOfALiveGame) {
  stage.beginFirstNight();
  stage.settle();
  ASSERT_DOUBLE_EQ(overlay->alpha, 1) << "the first night start asks for it";
  waits(3);
  stage.tapLower();
  EXPECT_EQ(stage.controller().moveCount(), 2);
  stage.settle();
  ASSERT_DOUBLE_EQ(overlay->alpha, 0);

  // Entering the hideout starts the next night and asks once more in the same
  // frame: both requests find the overlay hidden, so it ends up shown.
  stage.controller().enterHideout();
  EXPECT_EQ(stage.controller().night(), 2);
  stage.settle();
  EXPECT_DOUBLE_EQ(overlay->alpha, 1);
  EXPECT_EQ(overlay->upperText().text(), "WAIT (I)");
}

TEST_F(WaitOverlay, ItWritesEveryStepOfAShowing) {
  ask();
  waits(5);
  stage.tapLower();
  std::vector<std::string> lines = stage.journalLinesWith("[createWaitOverlay]");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[createWaitOverlay][setWait] Show Overlay and reset",
                       "[createWaitOverlay][setWait] Set Wait (5/I)",
                       "[createWaitOverlay][setWait] Set Wait (4/II)",
                       "[createWaitOverlay][setWait] Set Wait (3/III)",
                       "[createWaitOverlay][setWait] Set Wait (2/IV)",
                       "[createWaitOverlay][setWait] Button Disabled",
                       "[createWaitOverlay][setWait] Set Wait (1/V)",
                       "[createWaitOverlay][setWait] Kill (1)",
                       "[createWaitOverlay][setWait] Hide Overlay",
                   }));
}

}  // namespace
}  // namespace nt::test
