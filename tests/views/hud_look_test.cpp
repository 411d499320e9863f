// The HUD's look as the answer to the controller's events: the move count,
// the night tally, the token counts and slide, the turn layout, the
// detective selection with its status line, and the printed lines.
#include <gtest/gtest.h>

#include "views/hud_layout.h"
#include "views/hud_support/hud_world.h"

namespace nt::views {
namespace {

using testing::HudWorld;

HudLayout phone() { return HudLayout(667, 375); }

TEST(HudLook, MoveCountCountsDownInRomanNumeralsThenUpFromOne) {
  HudWorld world;
  const std::vector<std::pair<int, std::string>> table = {
      {1, "V"}, {2, "IV"}, {3, "III"}, {4, "II"}, {5, "I"}, {6, "1"}, {7, "2"}, {20, "15"}};
  for (const auto& [count, shown] : table) {
    world.send("setMoveCount", {{"count", count}});
    EXPECT_EQ(world.text("hud.moveCount").text(), shown) << "count " << count;
    EXPECT_TRUE(world.printed("[createUserHud][setMoveCount] Set Move Count " + std::to_string(count)));
  }
}

TEST(HudLook, NightTallyLightsUpAndNeverDims) {
  HudWorld world;
  auto marks = [&] {
    std::vector<double> a;
    for (int i = 1; i <= 4; ++i) a.push_back(world.find("hud.night" + std::to_string(i)).alpha);
    return a;
  };
  EXPECT_EQ(marks(), (std::vector<double>{0.2, 0.2, 0.2, 0.2}));
  world.send("setNight", {{"night", 3}});
  EXPECT_EQ(marks(), (std::vector<double>{1, 1, 1, 0.2}));  // a tally, at once
  world.send("setNight", {{"night", 4}});
  world.send("setNight", {{"night", 1}});
  world.stepMs(300);
  EXPECT_EQ(marks(), (std::vector<double>{1, 1, 1, 1}));
  EXPECT_TRUE(world.printed("[createUserHud][setNight] Set Night 1"));
}

TEST(HudLook, TokenCountsReadCountTimesAndLeaveTheOpacityAlone) {
  HudWorld world;
  world.send("setCarriageCount", {{"count", 0}});
  world.send("setAlleyCount", {{"count", 2}});
  world.stepMs(150);
  EXPECT_EQ(world.text("hud.carriageCount").text(), "0 x");
  EXPECT_EQ(world.text("hud.alleyCount").text(), "2 x");
  EXPECT_EQ(world.find("hud.carriage").alpha, 1.0);
  EXPECT_EQ(world.find("hud.alley").alpha, 1.0);
}

TEST(HudLook, SecondTokenSlideMovesNothingButStillDropsTheBadges) {
  HudWorld world;
  const HudLayout l = phone();
  const std::string adjust = "[createUserHud][enableTokens] Adjust Tokens Y Location";
  world.send("toggleTokens", {{"enabled", false}});
  EXPECT_TRUE(world.printed("[createUserHud][enableTokens] Disabled Tokens"));
  EXPECT_EQ(world.countPrinted(adjust), 1u);
  world.stepMs(100);  // the carriage is out, the alley (200 ms) half way
  EXPECT_DOUBLE_EQ(world.find("hud.carriage").y, l.tokenY() + 50);
  EXPECT_LT(world.find("hud.alley").y, l.tokenY() + 50);
  world.stepMs(150);
  EXPECT_DOUBLE_EQ(world.find("hud.alley").y, l.tokenY() + 50);

  world.send("toggleCarriage", {{"enabled", true}});
  world.send("toggleAlley", {{"enabled", true}});
  world.stepMs(250);
  EXPECT_DOUBLE_EQ(world.find("hud.carriageBadge").y, l.raisedY() + 5);
  EXPECT_DOUBLE_EQ(world.find("hud.alleyBadge").y, l.raisedY() + 5);

  world.send("toggleTokens", {{"enabled", false}});
  EXPECT_EQ(world.countPrinted(adjust), 1u) << "the buttons were already out";
  world.stepMs(150);
  EXPECT_DOUBLE_EQ(world.find("hud.carriage").y, l.tokenY() + 50);
  EXPECT_DOUBLE_EQ(world.find("hud.carriageBadge").y, l.raisedY() + 50);
  EXPECT_DOUBLE_EQ(world.find("hud.alleyBadge").y, l.raisedY() + 50);
}

TEST(HudLook, SlidOutTokenButtonsAreHiddenUntilTheyComeBack) {
  // Their count texts would otherwise peek over the bottom edge.
  HudWorld world;
  world.send("toggleTokens", {{"enabled", false}});
  world.stepMs(100);
  EXPECT_FALSE(world.find("hud.carriage").isVisible) << "down after its 100 ms";
  EXPECT_TRUE(world.find("hud.alley").isVisible) << "still on its way down";
  world.stepMs(150);
  EXPECT_FALSE(world.find("hud.alley").isVisible);

  world.send("toggleTokens", {{"enabled", true}});
  EXPECT_TRUE(world.find("hud.carriage").isVisible) << "shown as they start back up";
  EXPECT_TRUE(world.find("hud.alley").isVisible);

  // Out and back in one frame: nothing is left hidden in place.
  world.send("toggleTokens", {{"enabled", false}});
  world.send("toggleTokens", {{"enabled", true}});
  world.stepMs(300);
  EXPECT_TRUE(world.find("hud.carriage").isVisible);
  EXPECT_TRUE(world.find("hud.alley").isVisible);
}

TEST(HudLook, SelectedTokenShowsItsHoverImageAndRaisesItsBadge) {
  HudWorld world;
  auto& image = dynamic_cast<Rect&>(*dynamic_cast<Group&>(world.find("hud.carriage")).child(0));
  world.send("toggleCarriage", {{"enabled", true}});
  EXPECT_EQ(image.imagePath(), "images/carriageTokenHover.png");
  world.stepMs(100);
  EXPECT_GT(world.find("hud.carriageBadge").y, phone().raisedY() + 5) << "a raise takes 200 ms";
  world.send("toggleCarriage", {{"enabled", false}});
  EXPECT_EQ(image.imagePath(), "images/carriageToken.png");
  world.stepMs(100);
  EXPECT_DOUBLE_EQ(world.find("hud.carriageBadge").y, phone().raisedY() + 50);
}

TEST(HudLook, TurnLayoutRaisesTheSideWhoseTurnItIs) {
  HudWorld world;
  world.startFirstNight();
  const HudLayout l = phone();
  world.controller->toggleCurrentPlayer();  // Jack's crime is not needed to pass the turn
  EXPECT_TRUE(world.printed("[createUserHud][toggleCurrentPlayer] Set HUD for Detectives"));
  EXPECT_EQ(world.text("hud.status").text(), "Select Detectives");
  EXPECT_DOUBLE_EQ(world.find("hud.detective2").alpha, 0.6);
  world.stepMs(50);
  EXPECT_LT(world.find("hud.status").alpha, 0.05) << "the status line waits 50 ms";
  world.stepMs(200);
  for (int n = 1; n <= 5; ++n) EXPECT_DOUBLE_EQ(world.find("hud.detective" + std::to_string(n)).y, l.raisedY());
  EXPECT_DOUBLE_EQ(world.find("hud.jack").y, l.loweredY());
  EXPECT_DOUBLE_EQ(world.find("hud.carriage").y, l.tokenY() + 50);
  EXPECT_EQ(world.find("hud.status").alpha, 1.0);

  world.controller->toggleCurrentPlayer();
  EXPECT_TRUE(world.printed("[createUserHud][toggleCurrentPlayer] Set HUD for Jack"));
  world.stepMs(250);
  for (int n = 1; n <= 5; ++n) EXPECT_DOUBLE_EQ(world.find("hud.detective" + std::to_string(n)).y, l.loweredY());
  EXPECT_DOUBLE_EQ(world.find("hud.jack").y, l.raisedY());
  EXPECT_DOUBLE_EQ(world.find("hud.carriage").y, l.tokenY());
  EXPECT_EQ(world.find("hud.status").alpha, 0);
}

TEST(HudLook, LatestEventWinsOverATweenStillRunning) {
  HudWorld world;
  // Jack's turn right after the detectives': the delayed fade-in of the
  // status line must not land after the fade-out.
  world.send("toggleCurrentPlayer", {{"isJack", false}});
  world.stepMs(20);
  world.send("toggleCurrentPlayer", {{"isJack", true}});
  world.send("toggleUndo", {{"enabled", true}});
  world.stepMs(50);
  world.send("toggleUndo", {{"enabled", false}});
  // Set-up and the first night start in one step: the buttons must come back.
  world.send("toggleTokens", {{"enabled", false}});
  world.send("toggleTokens", {{"enabled", true}});
  world.stepMs(400);
  EXPECT_EQ(world.find("hud.status").alpha, 0);
  EXPECT_DOUBLE_EQ(world.find("hud.undo").alpha, 0.4);
  EXPECT_DOUBLE_EQ(world.find("hud.jack").y, phone().raisedY());
  EXPECT_DOUBLE_EQ(world.find("hud.carriage").y, phone().tokenY());
  EXPECT_DOUBLE_EQ(world.find("hud.alley").y, phone().tokenY());
}

TEST(HudLook, OnlyTheLatestSelectedDetectiveStandsRaisedAfterQuickSelections) {
  HudWorld world;
  world.send("toggleCurrentPlayer", {{"isJack", false}});
  world.stepMs(250);
  world.send("toggleDetective", {{"target", 1}});
  world.stepMs(100);  // icon 1 still rising
  world.send("toggleDetective", {{"target", 3}});
  world.stepMs(300);
  EXPECT_DOUBLE_EQ(world.find("hud.detective1").y, phone().raisedY());
  EXPECT_DOUBLE_EQ(world.find("hud.detective3").y, phone().selectedY());
}

TEST(HudLook, SelectingAnotherDetectiveLowersTheFirstAndRaisesIt) {
  HudWorld world;
  world.startFirstNight();
  const HudLayout l = phone();
  world.controller->toggleCurrentPlayer();
  world.stepMs(250);
  world.controller->setActiveDetective(1);
  EXPECT_TRUE(world.printed("[createUserHud][toggleDetective] Toggle Detective 1"));
  world.stepMs(250);
  EXPECT_DOUBLE_EQ(world.find("hud.detective1").y, l.selectedY());
  EXPECT_EQ(world.text("hud.status").text(), "Place Detectives");

  // Placing detective 1 on a crossing does not change the line...
  const auto move = world.controller->validMove(game::Side::Detective, 3);
  ASSERT_TRUE(move);
  world.controller->moveDetective(move, {{350, 150}});
  world.stepMs(2000);
  ASSERT_TRUE(world.controller->inPlay(game::Side::Detective));
  EXPECT_EQ(world.text("hud.status").text(), "Place Detectives");

  world.controller->setActiveDetective(3);
  world.stepMs(250);
  EXPECT_DOUBLE_EQ(world.find("hud.detective1").y, l.raisedY());
  EXPECT_DOUBLE_EQ(world.find("hud.detective3").y, l.selectedY());
  EXPECT_EQ(world.text("hud.status").text(), "Place Detectives");
  // ...selecting one that stands on the board does.
  world.controller->setActiveDetective(1);
  EXPECT_EQ(world.text("hud.status").text(), "Move or Search");
}

TEST(HudLook, StatusLineReadsWatchingReplayOnTheReplayScreen) {
  HudWorld world({.replay = true});
  world.startReplay(testing::shortGame());
  world.controller->toggleCurrentPlayer();
  EXPECT_EQ(world.text("hud.status").text(), "Watching Replay");
  world.controller->setActiveDetective(2);
  EXPECT_EQ(world.text("hud.status").text(), "Watching Replay");
}

struct Printed {
  const char* event;
  nlohmann::json fields;
  const char* line;
};

TEST(HudLook, PrintsItsLinesInADebugBuildOnly) {
  const std::vector<Printed> table = {
      {"toggleUndo", {{"enabled", true}}, "[createUserHud][enableUndo] Enable Undo "},
      {"toggleUndo", {{"enabled", false}}, "[createUserHud][enableUndo] Disable Undo "},
      {"toggleEndTurn", {{"enabled", true}}, "[createUserHud][enableNextTurn] Enable end move button"},
      {"toggleEndTurn", {{"enabled", false}}, "[createUserHud][enableNextTurn] Disable end move button"},
      {"toggleHideoutSelect", {{"enabled", true}}, "[createUserHud][enableHideoutSelect] Show Select Hideout Text"},
      {"toggleHideoutSelect", {{"enabled", false}}, "[createUserHud][enableHideoutSelect] Hide Select Hideout Text"},
      {"setHideout", {{"hideout", 84}}, "[createUserHud][setHideout] Set Hideout 84"},
      {"enableReplay", {{"enabled", true}}, "[createUserHud][enableReplay] Enable Replay"},
      {"enableReplay", {{"enabled", false}}, "[createUserHud][enableReplay] Disable Replay"},
      {"enableRewind", {{"enabled", true}}, "[createUserHud][enableRewind] Enable Rewind"},
      {"enableDetective", {{"target", 4}, {"enabled", true}}, "[createUserHud][enableDetective] Enable Detective 4"},
      {"enableDetective", {{"target", 2}, {"enabled", false}}, "[createUserHud][enableDetective] Disable Detective 2"},
      {"toggleTokens", {{"enabled", true}}, "[createUserHud][enableTokens] Enable Tokens"},
  };
  for (bool debug : {true, false}) {
    HudWorld world({.debug = debug, .withSheet = false});
    for (const auto& p : table) {
      world.lines.clear();
      world.send(p.event, p.fields);
      if (debug) EXPECT_EQ(world.lines, std::vector<std::string>{p.line}) << p.event;
      else EXPECT_TRUE(world.lines.empty()) << p.event;
    }
  }
}

TEST(HudLook, FadesFollowTheirEvents) {
  HudWorld world;
  world.send("enableDetective", {{"target", 5}, {"enabled", true}});
  world.send("toggleHideoutSelect", {{"enabled", true}});
  world.send("setHideout", {{"hideout", 84}});
  world.stepMs(150);
  EXPECT_EQ(world.find("hud.detective5").alpha, 1.0);
  EXPECT_DOUBLE_EQ(world.find("hud.detective4").alpha, 0.6);
  EXPECT_EQ(world.find("hud.hideoutPrompt").alpha, 1.0);
  EXPECT_EQ(world.text("hud.hideout").text(), "84");
  world.send("toggleHideoutSelect", {{"enabled", false}});
  world.stepMs(150);
  EXPECT_EQ(world.find("hud.hideoutPrompt").alpha, 0);
}

}  // namespace
}  // namespace nt::views
