// The HUD's look as the answer to the controller's events: the move count,
// the night tally, the token counts and slide, the turn layout, the
// detective selection with its status line, and the printed lines.
#include <gtest/gtest.h>

#include "views/hud_layout.h"
#include "views/hud_support/hud_world.h"

namespace nt::views {
namespace {

using testing::HudWorld;

// Drives the HUD with events sent straight through the controller, or with controller calls that
// dispatch them, then reads back texts, opacities, heights, images and console lines. Time passes
// only in stepMs, so a check made before a step shows what changes at once, and one made after it
// shows where a tween stands or ends. Expected heights come from phone(), whose 667 by 375 must
// match the content area HudWorld sets up, or every position check compares two different layouts.
// Larger y values lie lower on the screen.
HudLayout phone() { return HudLayout(667, 375); }

TEST(HudLook, MoveCountCountsDownInRomanNumeralsThenUpFromOne) {
  HudWorld world;
  // Counts 1 to 5 show 6 minus the count as a Roman numeral, so 2 gives IV; from 6 on the text is
  // the count minus 5 in digits, so 20 gives 15. The rows 5 and 6 pin both sides of the change.
  const std::vector<std::pair<int, std::string>> table = {
      {1, "V"}, {2, "IV"}, {3, "III"}, {4, "II"}, {5, "I"}, {6, "1"}, {7, "2"}, {20, "15"}};
  for (const auto& [count, shown] : table) {
    world.send(game::SetMoveCount{count});
    // No step comes between the event and this check, so the text has to change at once and not at
    // the end of a fade.
    EXPECT_EQ(world.text("hud.moveCount").text(), shown) << "count " << count;
    EXPECT_TRUE(world.printed("[createUserHud][setMoveCount] Set Move Count " + std::to_string(count)));
  }
}

TEST(HudLook, NightTallyLightsUpAndNeverDims) {
  HudWorld world;
  // Reads the four marks in night order, so one comparison covers the lit marks as well as those
  // that must stay dim.
  auto marks = [&] {
    std::vector<double> a;
    for (int i = 1; i <= 4; ++i) a.push_back(world.find("hud.night" + std::to_string(i)).alpha);
    return a;
  };
  EXPECT_EQ(marks(), (std::vector<double>{0.2, 0.2, 0.2, 0.2}));
  world.send(game::SetNight{3});
  EXPECT_EQ(marks(), (std::vector<double>{1, 1, 1, 0.2}));  // a tally, at once
  world.send(game::SetNight{4});
  // A lower night after a higher one must leave all four marks lit. The 300 ms that follow give a
  // wrongly started fade time to show.
  world.send(game::SetNight{1});
  world.stepMs(300);
  EXPECT_EQ(marks(), (std::vector<double>{1, 1, 1, 1}));
  EXPECT_TRUE(world.printed("[createUserHud][setNight] Set Night 1"));
}

TEST(HudLook, TokenCountsReadCountTimesAndLeaveTheOpacityAlone) {
  HudWorld world;
  // Zero is the interesting count: running out of carriages changes the text only, and the button
  // keeps full opacity.
  world.send(game::SetCarriageCount{0});
  world.send(game::SetAlleyCount{2});
  world.stepMs(150);
  EXPECT_EQ(world.text("hud.carriageCount").text(), "0 x");
  EXPECT_EQ(world.text("hud.alleyCount").text(), "2 x");
  EXPECT_EQ(world.find("hud.carriage").alpha, 1.0);
  EXPECT_EQ(world.find("hud.alley").alpha, 1.0);
}

TEST(HudLook, SecondTokenSlideMovesNothingButStillDropsTheBadges) {
  HudWorld world;
  const HudLayout l = phone();
  // This line is printed when the buttons really move, so counting it tells a true slide from a
  // repeated event.
  const std::string adjust = "[createUserHud][enableTokens] Adjust Tokens Y Location";
  world.send(game::ToggleTokens{false});
  EXPECT_TRUE(world.printed("[createUserHud][enableTokens] Disabled Tokens"));
  EXPECT_EQ(world.countPrinted(adjust), 1u);
  world.stepMs(100);  // the carriage is out, the alley (200 ms) half way
  EXPECT_DOUBLE_EQ(world.find("hud.carriage").y, l.tokenY() + 50);
  EXPECT_LT(world.find("hud.alley").y, l.tokenY() + 50);
  world.stepMs(150);
  EXPECT_DOUBLE_EQ(world.find("hud.alley").y, l.tokenY() + 50);

  // Selecting both tokens raises their badges although the buttons are out, which gives the second
  // slide something left to drop.
  world.send(game::ToggleCarriage{true});
  world.send(game::ToggleAlley{true});
  world.stepMs(250);
  EXPECT_DOUBLE_EQ(world.find("hud.carriageBadge").y, l.raisedY() + 5);
  EXPECT_DOUBLE_EQ(world.find("hud.alleyBadge").y, l.raisedY() + 5);

  world.send(game::ToggleTokens{false});
  // The count covers every line since the world was built, so it stays at 1 when the second event
  // moves no button.
  EXPECT_EQ(world.countPrinted(adjust), 1u) << "the buttons were already out";
  world.stepMs(150);
  EXPECT_DOUBLE_EQ(world.find("hud.carriage").y, l.tokenY() + 50);
  EXPECT_DOUBLE_EQ(world.find("hud.carriageBadge").y, l.raisedY() + 50);
  EXPECT_DOUBLE_EQ(world.find("hud.alleyBadge").y, l.raisedY() + 50);
}

TEST(HudLook, SlidOutTokenButtonsAreHiddenUntilTheyComeBack) {
  // Their count texts would otherwise peek over the bottom edge.
  HudWorld world;
  world.send(game::ToggleTokens{false});
  world.stepMs(100);
  EXPECT_FALSE(world.find("hud.carriage").isVisible) << "down after its 100 ms";
  EXPECT_TRUE(world.find("hud.alley").isVisible) << "still on its way down";
  world.stepMs(150);
  EXPECT_FALSE(world.find("hud.alley").isVisible);

  world.send(game::ToggleTokens{true});
  // Checked before any step: visibility must return with the event itself, or the first frames of
  // the way up would be missing.
  EXPECT_TRUE(world.find("hud.carriage").isVisible) << "shown as they start back up";
  EXPECT_TRUE(world.find("hud.alley").isVisible);

  // Out and back in one frame: nothing is left hidden in place.
  world.send(game::ToggleTokens{false});
  // The first event's slide would hide each button when it ends. The second must cancel that too,
  // and 300 ms outlasts the longer slide of 200 ms.
  world.send(game::ToggleTokens{true});
  world.stepMs(300);
  EXPECT_TRUE(world.find("hud.carriage").isVisible);
  EXPECT_TRUE(world.find("hud.alley").isVisible);
}

TEST(HudLook, SelectedTokenShowsItsHoverImageAndRaisesItsBadge) {
  HudWorld world;
  // The picture is the first child of the carriage's group. The reference casts throw if that
  // structure changes, so the test fails here and not on a null pointer.
  auto& image = dynamic_cast<Rect&>(*dynamic_cast<Group&>(world.find("hud.carriage")).child(0));
  world.send(game::ToggleCarriage{true});
  EXPECT_EQ(image.imagePath(), "images/carriageTokenHover.png");
  world.stepMs(100);
  EXPECT_GT(world.find("hud.carriageBadge").y, phone().raisedY() + 5) << "a raise takes 200 ms";
  // Sent while the badge is still rising. The drop has to replace the raise and reach its end, 50
  // below the raised height, within 100 ms.
  world.send(game::ToggleCarriage{false});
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
  EXPECT_LT(world.find("hud.status").alpha, 0.05) << "the status line waits for the token buttons to go";
  // At 250 ms after the turn change the icons and token buttons are at rest; the delayed status
  // line needs the further 100 ms below to reach full opacity.
  world.stepMs(200);
  for (int n = 1; n <= 5; ++n) EXPECT_DOUBLE_EQ(world.find("hud.detective" + std::to_string(n)).y, l.raisedY());
  EXPECT_DOUBLE_EQ(world.find("hud.jack").y, l.loweredY());
  EXPECT_DOUBLE_EQ(world.find("hud.carriage").y, l.tokenY() + 50);
  world.stepMs(100);
  EXPECT_EQ(world.find("hud.status").alpha, 1.0);

  world.controller->toggleCurrentPlayer();
  EXPECT_TRUE(world.printed("[createUserHud][toggleCurrentPlayer] Set HUD for Jack"));
  // The way back has no such delay: after the same 250 ms the icons have swapped heights, the
  // buttons are back and the status line is gone.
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
  world.send(game::ToggleCurrentPlayer{false});
  // Just 20 ms, so the tweens of the detectives' turn are still running or waiting when Jack's
  // turn replaces them.
  world.stepMs(20);
  world.send(game::ToggleCurrentPlayer{true});
  world.send(game::ToggleUndo{true});
  world.stepMs(50);
  // Undo is switched off part way through its fade-in and must settle at its disabled opacity of
  // 0.4.
  world.send(game::ToggleUndo{false});
  // Set-up and the first night start in one step: the buttons must come back.
  world.send(game::ToggleTokens{false});
  world.send(game::ToggleTokens{true});
  // Long enough for the delayed fade-in of the first event to have landed, had it not been
  // cancelled; a shorter wait could pass by luck.
  world.stepMs(400);
  EXPECT_EQ(world.find("hud.status").alpha, 0);
  EXPECT_DOUBLE_EQ(world.find("hud.undo").alpha, 0.4);
  EXPECT_DOUBLE_EQ(world.find("hud.jack").y, phone().raisedY());
  EXPECT_DOUBLE_EQ(world.find("hud.carriage").y, phone().tokenY());
  EXPECT_DOUBLE_EQ(world.find("hud.alley").y, phone().tokenY());
}

TEST(HudLook, OnlyTheLatestSelectedDetectiveStandsRaisedAfterQuickSelections) {
  HudWorld world;
  world.send(game::ToggleCurrentPlayer{false});
  world.stepMs(250);
  world.send(game::ToggleDetective{1});
  world.stepMs(100);  // icon 1 still rising
  world.send(game::ToggleDetective{3});
  world.stepMs(300);
  // Icon 1 must come down to the raised height shared by the detectives on their turn. If its
  // first tween survived, it would finish at the selected height instead.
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
  // The path has one point, the place of crossing 3 on the test board: x is 100 * 3 + 50 = 350 and
  // y is 150.
  world.controller->moveDetective(move, {{350, 150}});
  world.stepMs(2000);
  // Without this the next check would prove little, since the text would also stay the same if the
  // detective had never arrived.
  ASSERT_TRUE(world.controller->inPlay(game::Side::Detective));
  EXPECT_EQ(world.text("hud.status").text(), "Place Detectives");

  // Detective 3 has not been placed, so selecting it keeps the placing text even though detective
  // 1 already stands on the board.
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
  // On the board screen this turn change would show "Select Detectives" and the selection below
  // "Place Detectives"; in a replay neither may replace the text.
  world.controller->toggleCurrentPlayer();
  EXPECT_EQ(world.text("hud.status").text(), "Watching Replay");
  world.controller->setActiveDetective(2);
  EXPECT_EQ(world.text("hud.status").text(), "Watching Replay");
}

// Wraps an event of whatever type in a function of one common type, so that different events fit
// in one table. The event is captured by value and therefore outlives the expression that made it.
template <class E>
std::function<void(HudWorld&)> sends(E event) {
  return [event](HudWorld& world) { world.send(event); };
}

// One row of the table: the event name only labels a failure, while the line is compared whole,
// including the space that ends the two undo lines.
struct Printed {
  const char* event;
  std::function<void(HudWorld&)> send;
  const char* line;
};

TEST(HudLook, PrintsItsLinesInADebugBuildOnly) {
  // Each row must print exactly one line. Switching the tokens off is left out because it prints a
  // second line when the buttons move; switching them on here finds them already in place. All
  // rows share one world, so a new row must allow for the state left by those before it.
  const std::vector<Printed> table = {
      {"toggleUndo", sends(game::ToggleUndo{true}), "[createUserHud][enableUndo] Enable Undo "},
      {"toggleUndo", sends(game::ToggleUndo{false}), "[createUserHud][enableUndo] Disable Undo "},
      {"toggleEndTurn", sends(game::ToggleEndTurn{true}), "[createUserHud][enableNextTurn] Enable end move button"},
      {"toggleEndTurn", sends(game::ToggleEndTurn{false}), "[createUserHud][enableNextTurn] Disable end move button"},
      {"toggleHideoutSelect", sends(game::ToggleHideoutSelect{true}),
       "[createUserHud][enableHideoutSelect] Show Select Hideout Text"},
      {"toggleHideoutSelect", sends(game::ToggleHideoutSelect{false}),
       "[createUserHud][enableHideoutSelect] Hide Select Hideout Text"},
      {"setHideout", sends(game::SetHideout{84}), "[createUserHud][setHideout] Set Hideout 84"},
      {"enableReplay", sends(game::EnableReplay{true}), "[createUserHud][enableReplay] Enable Replay"},
      {"enableReplay", sends(game::EnableReplay{false}), "[createUserHud][enableReplay] Disable Replay"},
      {"enableRewind", sends(game::EnableRewind{true}), "[createUserHud][enableRewind] Enable Rewind"},
      {"enableDetective", sends(game::EnableDetective{4, true}), "[createUserHud][enableDetective] Enable Detective 4"},
      {"enableDetective", sends(game::EnableDetective{2, false}), "[createUserHud][enableDetective] Disable Detective 2"},
      {"toggleTokens", sends(game::ToggleTokens{true}), "[createUserHud][enableTokens] Enable Tokens"},
  };
  for (bool debug : {true, false}) {
    // Built without the sheet, so nothing it might print can mix with the lines compared below.
    HudWorld world({.debug = debug, .withSheet = false});
    for (const auto& p : table) {
      // Drops what construction and the previous row printed, leaving just this row's output to
      // compare.
      world.lines.clear();
      p.send(world);
      // Comparing the whole list catches an extra line as well as a missing one.
      if (debug) EXPECT_EQ(world.lines, std::vector<std::string>{p.line}) << p.event;
      else EXPECT_TRUE(world.lines.empty()) << p.event;
    }
  }
}

TEST(HudLook, FadesFollowTheirEvents) {
  HudWorld world;
  world.send(game::EnableDetective{5, true});
  world.send(game::ToggleHideoutSelect{true});
  world.send(game::SetHideout{84});
  world.stepMs(150);
  EXPECT_EQ(world.find("hud.detective5").alpha, 1.0);
  // Enabling detective 5 must not touch its neighbour, which keeps the disabled opacity of 0.6.
  EXPECT_DOUBLE_EQ(world.find("hud.detective4").alpha, 0.6);
  EXPECT_EQ(world.find("hud.hideoutPrompt").alpha, 1.0);
  EXPECT_EQ(world.text("hud.hideout").text(), "84");
  world.send(game::ToggleHideoutSelect{false});
  world.stepMs(150);
  EXPECT_EQ(world.find("hud.hideoutPrompt").alpha, 0);
}

}  // namespace
}  // namespace nt::views
