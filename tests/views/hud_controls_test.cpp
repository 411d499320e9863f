// The HUD's taps: a control acts only at opacity exactly 1 (and the carriage
// not while locked), every tap on the HUD is consumed, and the board and
// replay screens route the back and play/pause buttons differently.
#include <gtest/gtest.h>

#include <algorithm>

#include "views/hud_support/hud_world.h"

namespace nt::views {
namespace {

using testing::HudWorld;

struct GatedControl {
  const char* control;
  testing::EnabledEvent enableEvent;  // the event that fades it in
  const char* answer;       // what the controller dispatches when the tap acts
  bool jackInPlay;          // the tokens act only then
};

void PrintTo(const GatedControl& c, std::ostream* os) { *os << c.control; }

class GatedBoardControl : public ::testing::TestWithParam<GatedControl> {};

TEST_P(GatedBoardControl, TapWhileFadingInDoesNothingAndActsOnceAtFullOpacity) {
  const auto& c = GetParam();
  HudWorld world;
  world.startFirstNight();
  if (c.jackInPlay) world.putJackInPlay();
  c.enableEvent(world, false);
  world.stepMs(150);
  world.record({c.answer});

  c.enableEvent(world, true);
  EXPECT_TRUE(world.tap(c.control));  // same frame: the fade has not begun
  world.stepMs(50);                   // part way
  ASSERT_GT(world.find(c.control).alpha, 0.4);
  ASSERT_LT(world.find(c.control).alpha, 1.0);
  EXPECT_TRUE(world.tap(c.control));
  EXPECT_TRUE(world.eventsNamed(c.answer).empty()) << "acted while fading in";

  world.stepMs(100);
  ASSERT_EQ(world.find(c.control).alpha, 1.0);
  EXPECT_TRUE(world.tap(c.control));
  EXPECT_EQ(world.eventsNamed(c.answer).size(), 1u);
  EXPECT_EQ(world.fallenThrough, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, GatedBoardControl,
    ::testing::Values(
        GatedControl{"hud.nextTurn", testing::sendEnabled<game::ToggleEndTurn>, "toggleCurrentPlayer", true},
        // undo on an empty stack restarts the night
        GatedControl{"hud.undo", testing::sendEnabled<game::ToggleUndo>, "setNight", false},
        GatedControl{"hud.carriage", testing::sendEnabled<game::EnableCarriage>, "toggleCarriage", true},
        GatedControl{"hud.alley", testing::sendEnabled<game::EnableAlley>, "toggleAlley", true}));

TEST(HudControls, ReplayStepButtonsActOnlyAtFullOpacity) {
  for (const char* control : {"hud.forward", "hud.rewind"}) {
    SCOPED_TRACE(control);
    HudWorld world({.replay = true});
    world.startReplay(testing::shortGame());
    const testing::EnabledEvent enable = std::string(control) == "hud.forward"
                                             ? testing::sendEnabled<game::EnableReplay>
                                             : testing::sendEnabled<game::EnableRewind>;
    enable(world, false);
    world.stepMs(150);
    EXPECT_DOUBLE_EQ(world.find(control).alpha, 0.6);
    world.record({"enableRewind", "enableReplay"});
    EXPECT_TRUE(world.tap(control));
    EXPECT_TRUE(world.events.empty()) << "acted at 0.6";

    enable(world, true);
    world.stepMs(150);
    world.clearEvents();
    EXPECT_TRUE(world.tap(control));
    // Both a step and a rewind begin by announcing the rewind button's state.
    EXPECT_FALSE(world.eventsNamed("enableRewind").empty());
  }
}

TEST(HudControls, ReplayScreenStartsWithRewindDisabledAndForwardEnabled) {
  HudWorld world({.replay = true});
  EXPECT_TRUE(world.printed("[createUserHud][enableRewind] Disable Rewind"));
  world.stepMs(150);
  EXPECT_DOUBLE_EQ(world.find("hud.rewind").alpha, 0.6);
  EXPECT_DOUBLE_EQ(world.find("hud.forward").alpha, 1.0);
}

TEST(HudControls, LockedCarriageIgnoresTapsUntilEnableCarriageUnlocksIt) {
  for (bool unlockWith : {true, false}) {
    SCOPED_TRACE(unlockWith);
    HudWorld world;
    world.startFirstNight();
    world.putJackInPlay();
    world.record({"toggleCarriage"});
    world.send(game::LockCarriage{true});
    ASSERT_EQ(world.find("hud.carriage").alpha, 1.0);
    EXPECT_TRUE(world.tap("hud.carriage"));
    EXPECT_TRUE(world.eventsNamed("toggleCarriage").empty()) << "a locked carriage acted";

    world.send(game::EnableCarriage{unlockWith});
    world.stepMs(150);
    // A disabled carriage would not act whatever its lock says: bring it back
    // to full opacity by hand, so only the lock decides.
    world.find("hud.carriage").alpha = 1;
    EXPECT_TRUE(world.tap("hud.carriage"));
    EXPECT_EQ(world.eventsNamed("toggleCarriage").size(), 1u);
  }
}

TEST(HudControls, TokenButtonsDoNothingOnTheReplayScreen) {
  HudWorld world({.replay = true});
  world.startReplay(testing::shortGame());
  // Played on until Jack is on the board, where a carriage could be toggled in live play.
  for (int step = 0; step < 40 && !world.controller->pieces().jack.inplay; ++step) {
    world.controller->replay();
    world.stepMs(1000);
  }
  ASSERT_TRUE(world.controller->pieces().jack.inplay);
  world.record({"toggleCarriage", "toggleAlley"});
  ASSERT_EQ(world.find("hud.carriage").alpha, 1.0);
  EXPECT_TRUE(world.tap("hud.carriage"));
  EXPECT_TRUE(world.tap("hud.alley"));
  EXPECT_TRUE(world.events.empty());
  EXPECT_EQ(world.fallenThrough, 0);
}

TEST(HudControls, PlayPauseStartsOrStopsTheAutomaticReplayByItsOpacity) {
  HudWorld world({.replay = true});
  world.startReplay(testing::shortGame());
  auto& play = dynamic_cast<Rect&>(world.find("hud.play"));
  ASSERT_EQ(play.alpha, 1.0);
  world.record({"enableAutoPlay"});

  EXPECT_TRUE(world.tap("hud.play"));  // showing play: start
  ASSERT_EQ(world.eventsNamed("enableAutoPlay").size(), 1u);
  EXPECT_EQ(world.eventsNamed("enableAutoPlay")[0]["enabled"], false);
  // The answer shows pause at once, without a fade.
  EXPECT_DOUBLE_EQ(play.alpha, 0.6);
  EXPECT_EQ(play.imagePath(), "images/pauseIcon.png");

  EXPECT_TRUE(world.tap("hud.play"));  // showing pause: stop
  ASSERT_EQ(world.eventsNamed("enableAutoPlay").size(), 2u);
  EXPECT_EQ(world.eventsNamed("enableAutoPlay")[1]["enabled"], true);
  EXPECT_EQ(play.alpha, 1.0);
  EXPECT_EQ(play.imagePath(), "images/playIcon.png");
}

TEST(HudControls, TheBandSwallowsTapsThatWouldReachTheMap) {
  HudWorld world;
  const double h = world.runtime->build().height;
  // An empty stretch of the band, between the night tally and the move count.
  EXPECT_TRUE(world.runtime->input().tap(world.runtime->build().width / 2 - 75, h - 12));
  EXPECT_EQ(world.fallenThrough, 0);
  // Above the band the map gets its taps.
  EXPECT_TRUE(world.runtime->input().tap(world.runtime->build().width / 2, h / 2));
  EXPECT_EQ(world.fallenThrough, 1);
}

TEST(HudControls, SmallLabelledControlsTakeAFingertipAndLeaveTheirNeighboursAlone) {
  HudWorld world({.replay = false, .withSheet = false});
  world.stepMs(150);
  world.record({"toggleEndGameOverlay"});
  const Bounds quit = world.find("hud.quit").contentBounds();
  const Bounds next = world.find("hud.nextTurn").contentBounds();
  EXPECT_GE(quit.width(), 44);
  EXPECT_GE(quit.height(), 44);
  EXPECT_LT(next.xMax, quit.xMin) << "the pad stays clear of the next-turn button";
  // A tap 18 points right of the middle of Quit's 12-point icon still quits.
  const double mid = (quit.xMin + quit.xMax) / 2, y = (quit.yMin + quit.yMax) / 2;
  EXPECT_TRUE(world.runtime->input().tap(mid + 18, y));
  EXPECT_EQ(world.eventsNamed("toggleEndGameOverlay").size(), 1u);
  const Bounds undo = world.find("hud.undo").contentBounds();
  EXPECT_LT(undo.xMax, next.xMin);
  EXPECT_GE(undo.width(), 44);
}

struct Routing {
  bool replay;
  const char* control;
  const char* answer;  // empty: the control is hidden and nothing answers
};

void PrintTo(const Routing& r, std::ostream* os) { *os << (r.replay ? "replay " : "board ") << r.control; }

class ScreenRouting : public ::testing::TestWithParam<Routing> {};

TEST_P(ScreenRouting, ControlAsksTheControllerForItsScreensAction) {
  const auto& r = GetParam();
  HudWorld world({.replay = r.replay, .withSheet = false});
  world.send(game::ToggleHideoutSelect{true});  // the prompt may show meanwhile
  world.stepMs(150);
  world.record({"toggleEndGameOverlay", "toggleMovementSheet"});
  const auto tappable = world.runtime->input().tappableObjects();
  const bool shown = std::find(tappable.begin(), tappable.end(), &world.find(r.control)) != tappable.end();
  if (std::string(r.answer).empty()) {
    EXPECT_FALSE(shown);
    return;
  }
  ASSERT_TRUE(shown);
  EXPECT_TRUE(world.tap(r.control));
  ASSERT_EQ(world.events.size(), 1u);
  EXPECT_EQ(world.events[0].first, r.answer);
}

INSTANTIATE_TEST_SUITE_P(Hud, ScreenRouting,
                         ::testing::Values(Routing{false, "hud.back", "toggleEndGameOverlay"},
                                           Routing{false, "hud.quit", "toggleEndGameOverlay"},
                                           Routing{false, "hud.sheet", "toggleMovementSheet"},
                                           Routing{true, "hud.back", "toggleMovementSheet"},
                                           Routing{true, "hud.quit", ""},
                                           Routing{true, "hud.undo", ""},
                                           Routing{true, "hud.nextTurn", ""},
                                           Routing{true, "hud.sheet", "toggleMovementSheet"}));

TEST(HudControls, IconsAskForFocusAndSelection) {
  HudWorld world;
  world.startFirstNight();
  world.putJackInPlay();
  world.record({"setFocus", "toggleDetective"});
  EXPECT_TRUE(world.tap("hud.jack"));
  EXPECT_EQ(world.eventsNamed("setFocus").size(), 1u);

  world.controller->toggleCurrentPlayer();
  world.stepMs(250);
  EXPECT_TRUE(world.tap("hud.detective4"));
  ASSERT_EQ(world.eventsNamed("toggleDetective").size(), 1u);
  EXPECT_EQ(world.eventsNamed("toggleDetective")[0]["target"], 4);
}

}  // namespace
}  // namespace nt::views
