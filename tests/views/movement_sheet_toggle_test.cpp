// Opening and closing the movement sheet, its captions at the end of a
// night and of the game, and its two buttons once the game is over.
#include <gtest/gtest.h>

#include <fstream>

#include "views/hud_support/hud_world.h"

namespace nt::views {
namespace {

using testing::HudWorld;

// Looks only at the named object's own visibility flag, not at the opacity of the sheet around it.
// A caption therefore counts as shown while the sheet is closed: the first test finds "tap to
// return" shown at sheet opacity 0. Tests that mean "the player can see it" check the sheet's
// alpha as well.
bool shown(const HudWorld& w, const std::string& name) { return w.find(name).isVisible; }

TEST(SheetToggle, OpensHiddenAndTogglesByItsOpacity) {
  HudWorld world;
  EXPECT_EQ(world.sheet->alpha, 0);
  EXPECT_EQ(world.text("sheet.hideout").text(), "1");
  EXPECT_TRUE(shown(world, "sheet.tapToReturn"));
  // Hidden, it takes no taps: the HUD below works.
  world.record({"toggleMovementSheet"});
  EXPECT_TRUE(world.tap("hud.sheet"));
  EXPECT_EQ(world.eventsNamed("toggleMovementSheet").size(), 1u);
  // A fade is over within 100 ms. The tests step at least that long when they want the sheet fully
  // open or closed, and 40 ms when they want to catch it in between.
  world.stepMs(100);
  EXPECT_EQ(world.sheet->alpha, 1.0);

  // Open, a tap anywhere on it closes it and goes no further.
  EXPECT_TRUE(world.tap("sheet.image"));
  world.stepMs(100);
  EXPECT_EQ(world.sheet->alpha, 0);
  EXPECT_EQ(world.fallenThrough, 0);
}

TEST(SheetToggle, ToggleDuringAFadeCountsAsShownAndTheLatestToggleWins) {
  HudWorld world;
  world.controller->toggleMovementSheet();
  world.stepMs(40);  // half way in
  // The sheet is partly visible here, so this toggle has to close it. If a half-faded sheet
  // counted as hidden, the toggle would fade it in again and the opacity would end at 1.
  world.controller->toggleMovementSheet();
  world.stepMs(200);
  EXPECT_EQ(world.sheet->alpha, 0);

  // The same rule in the other direction, starting from a closed sheet: open fully, start closing,
  // then toggle 40 ms into the closing fade. The third toggle must not turn the sheet round, so it
  // still ends at 0.
  world.controller->toggleMovementSheet();
  world.stepMs(200);
  world.controller->toggleMovementSheet();  // closing...
  world.stepMs(40);
  world.controller->toggleMovementSheet();  // ...still shown, so closing again
  world.stepMs(200);
  EXPECT_EQ(world.sheet->alpha, 0);
}

TEST(SheetToggle, JackEscapedUntilTheSheetIsClosed) {
  HudWorld world;
  // The end of the round sets the captions while the sheet is still closed, and the opening that
  // follows must keep them. Only the end of a closing fade puts them back.
  world.send(game::ToggleRound{game::Side::Jack});
  world.controller->toggleMovementSheet();
  world.stepMs(100);
  EXPECT_TRUE(shown(world, "sheet.escaped"));
  EXPECT_TRUE(shown(world, "sheet.tapToContinue"));
  EXPECT_FALSE(shown(world, "sheet.tapToReturn"));
  EXPECT_FALSE(shown(world, "sheet.gameOver"));

  world.tap("sheet.backdrop");
  world.stepMs(40);
  EXPECT_TRUE(shown(world, "sheet.escaped")) << "captions reset when the fade ends";
  // Sent 40 ms into the closing fade. The 60 ms after it complete the 100 ms, and the reset at the
  // fade's end also wipes the "game over" caption this event has just set.
  world.send(game::ToggleRound{game::Side::Detective});  // set within the fade: reset with the rest
  world.stepMs(60);
  EXPECT_FALSE(shown(world, "sheet.escaped"));
  EXPECT_FALSE(shown(world, "sheet.tapToContinue"));
  EXPECT_FALSE(shown(world, "sheet.gameOver"));
  EXPECT_TRUE(shown(world, "sheet.tapToReturn"));
}

// The detectives' sheet has a line of the clues found where a night's or
// the game's end writes its caption: the line makes way for it (by then the
// night's clues are swept anyway) and is back once the sheet has closed.
TEST(SheetToggle, TheDetectivesClueLineMakesWayForTheEndsCaption) {
  // Pairs the side a round's end names with the caption it puts up, so that both captions are
  // tried against the clue line.
  struct End {
    game::Side winner;
    const char* caption;
  };
  for (const End end : {End{game::Side::Jack, "sheet.escaped"}, End{game::Side::Detective, "sheet.gameOver"}}) {
    SCOPED_TRACE(end.caption);
    HudWorld world;
    // The clue line belongs to the detectives' sheet, so the audience is set before the first
    // opening.
    world.sheet->setAudience(Audience::Detectives);
    world.controller->toggleMovementSheet();
    world.stepMs(100);
    EXPECT_TRUE(shown(world, "sheet.clues"));
    EXPECT_EQ(world.text("sheet.clues").text(), "No clue found this night");
    world.tap("sheet.backdrop");
    // The closing fade has to be over before the round's end is sent, because the reset at the end
    // of the fade would otherwise remove the caption under test.
    world.stepMs(200);

    world.send(game::ToggleRound{end.winner});
    world.controller->toggleMovementSheet();
    world.stepMs(100);
    EXPECT_TRUE(shown(world, end.caption));
    EXPECT_FALSE(shown(world, "sheet.clues")) << "not written over the caption";

    world.tap("sheet.backdrop");
    world.stepMs(200);
    world.controller->toggleMovementSheet();
    world.stepMs(100);
    EXPECT_FALSE(shown(world, end.caption));
    EXPECT_TRUE(shown(world, "sheet.clues")) << "back at the next opening";
  }
}

// How the sheet stands when Jack enters his hideout: the player may have
// opened it while his piece walked there.
struct NightEnd {
  const char* what;
  // Both times count back from the moment Jack enters the hideout. When both are set, this one
  // must be the larger, since the sheet opens before it closes.
  double openedMsBefore;  // -1: never opened
  double closedMsBefore;  // -1: not closed again
};

// 40 ms falls inside a fade and 200 ms well after one, so the rows cover a sheet at rest in both
// states and one caught moving in each direction.
const NightEnd kNightEnds[] = {
    {"closed", -1, -1},
    {"open", 200, -1},
    {"half way open", 40, -1},
    {"half way closed", 300, 40},
};

// Leaves the sheet in the state the row describes, using only toggles and time. The caller must
// start with a closed sheet, because the first toggle is taken as the opening one.
void bringSheetTo(HudWorld& world, const NightEnd& e) {
  if (e.openedMsBefore < 0) return;
  world.controller->toggleMovementSheet();
  if (e.closedMsBefore < 0) {
    world.stepMs(e.openedMsBefore);
    return;
  }
  // For "half way closed" (300, 40) the sheet opens, runs 300 - 40 = 260 ms, is toggled again and
  // runs 40 ms more: 300 ms since the opening and 40 ms into the closing fade.
  world.stepMs(e.openedMsBefore - e.closedMsBefore);
  world.controller->toggleMovementSheet();
  world.stepMs(e.closedMsBefore);
}

// The complete look of a night Jack got away with: sheet fully opaque, "escaped" with the hint to
// continue, and neither the usual hint nor "game over".
void expectEscapeShown(const HudWorld& world) {
  EXPECT_EQ(world.sheet->alpha, 1.0);
  EXPECT_TRUE(shown(world, "sheet.escaped"));
  EXPECT_TRUE(shown(world, "sheet.tapToContinue"));
  EXPECT_FALSE(shown(world, "sheet.tapToReturn"));
  EXPECT_FALSE(shown(world, "sheet.gameOver"));
}

// The night's end has to show the sheet whatever state it is in, so it can't act as a plain
// toggle, which would close an open one. In the "half way closed" row the running fade must
// neither hide the sheet nor reset the new captions when it would have ended.
TEST(SheetToggle, TheNightsEndShowsJackEscapedHoweverTheSheetStood) {
  for (const auto& e : kNightEnds) {
    SCOPED_TRACE(e.what);
    HudWorld world;
    world.startFirstNight();
    world.putJackInPlay();
    bringSheetTo(world, e);
    world.controller->enterHideout();
    world.stepMs(300);
    // Entering the hideout on night 1 leads to night 2. Without that step the captions below would
    // prove nothing about a night's end, so the test stops here if it fails.
    ASSERT_EQ(world.controller->night(), 2);
    expectEscapeShown(world);

    // A tap closes it as ever, and the next opening says "tap to return...".
    world.tap("sheet.backdrop");
    world.stepMs(200);
    EXPECT_EQ(world.sheet->alpha, 0);
    world.controller->toggleMovementSheet();
    world.stepMs(200);
    EXPECT_TRUE(shown(world, "sheet.tapToReturn"));
    EXPECT_FALSE(shown(world, "sheet.escaped"));
  }
}

TEST(SheetToggle, TheReplaysNightEndShowsJackEscapedWithTheSheetOpen) {
  // A finished game whose first night ended in the hideout.
  std::string recorded;
  {
    // The live game is played once, in a scope of its own, and its history file is read into a
    // string. Each replay below then starts from the same recording in a fresh world.
    HudWorld live;
    live.startFirstNight();
    live.putJackInPlay();
    live.controller->enterHideout();
    live.stepMs(300);
    live.controller->endGame();
    live.stepMs(300);
    std::ifstream in(live.historyFile());
    recorded.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_FALSE(recorded.empty());
  for (const auto& e : kNightEnds) {
    SCOPED_TRACE(e.what);
    HudWorld world({.replay = true});
    // The temporary stream closes at the end of this statement, so the recording is completely
    // written before loadReplay looks for it.
    std::ofstream(world.historyFile()) << recorded;
    world.controller->loadReplay();
    world.stepMs(300);
    ASSERT_TRUE(world.controller->isReplay()) << world.controller->loadProblem();
    world.controller->autoReplay(true);
    // Opened while the automatic play runs towards the night's end.
    bringSheetTo(world, e);
    // Steps frame by frame until the replay reaches night 2, for at most 600 frames, which is ten
    // seconds at 60 frames a second. A replay that gets stuck fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 600 && world.controller->night() < 2; ++i) world.stepMs(1000 / 60.0);
    ASSERT_EQ(world.controller->night(), 2);
    world.stepMs(200);
    expectEscapeShown(world);
  }
}

TEST(SheetToggle, DetectivesRoundShowsGameOverAndLeavesTheHintAsItWas) {
  HudWorld world;
  world.send(game::ToggleRound{game::Side::Jack});
  // The second round's end swaps "escaped" for "game over" but leaves the hint alone. "Tap to
  // continue" is still up only because Jack's round put it there.
  world.send(game::ToggleRound{game::Side::Detective});
  EXPECT_TRUE(shown(world, "sheet.gameOver"));
  EXPECT_FALSE(shown(world, "sheet.escaped"));
  EXPECT_TRUE(shown(world, "sheet.tapToContinue"));
  EXPECT_FALSE(shown(world, "sheet.tapToReturn"));
}

struct Ending {
  bool openBefore;   // the sheet was open when the game ended
  bool nightStarted; // a game past night 0 writes the history file
};

// GoogleTest finds this function through the parameter's namespace and uses it to describe a case,
// for example "open, night 1". It has to stay in the same namespace as Ending; without it the
// struct would be printed as raw bytes.
void PrintTo(const Ending& e, std::ostream* os) {
  *os << (e.openBefore ? "open" : "closed") << (e.nightStarted ? ", night 1" : ", night 0");
}

class GameOver : public ::testing::TestWithParam<Ending> {};

TEST_P(GameOver, SheetStaysUpWithTheGameOverViewAndOnlyItsButtonsAct) {
  const auto& e = GetParam();
  HudWorld world;
  // The two branches start from opposite sides. With a night begun, ending the game has to write
  // the history file; at night 0 a file is put there first, and ending the game has to remove it.
  if (e.nightStarted) world.startFirstNight();
  else world.writeHistoryFile(testing::shortGame().toJson());  // an older game's file, deleted now
  if (e.openBefore) {
    world.controller->toggleMovementSheet();
    world.stepMs(100);
  }
  world.controller->endGame();
  world.stepMs(200);

  EXPECT_EQ(world.sheet->alpha, 1.0);
  EXPECT_FALSE(world.sheet->dismissable());
  EXPECT_TRUE(shown(world, "sheet.gameOver"));
  EXPECT_FALSE(shown(world, "sheet.escaped"));
  EXPECT_FALSE(shown(world, "sheet.tapToReturn"));
  EXPECT_FALSE(shown(world, "sheet.tapToContinue"));
  EXPECT_TRUE(shown(world, "sheet.quitToMenu"));
  // Checked in two steps: the button agrees with the file on disk, and the button agrees with
  // whether a night was begun. Together they also prove that the file was written or deleted as
  // expected.
  EXPECT_EQ(shown(world, "sheet.beginReplay"), std::filesystem::exists(world.historyFile()));
  EXPECT_EQ(shown(world, "sheet.beginReplay"), e.nightStarted);

  // A tap and a toggle are both tried, and neither may close the sheet. They can't hide each
  // other's effect, because a toggle during a closing fade would only close it again.
  world.tap("sheet.backdrop");
  world.controller->toggleMovementSheet();
  world.stepMs(200);
  EXPECT_EQ(world.sheet->alpha, 1.0);
  EXPECT_TRUE(shown(world, "sheet.gameOver"));
}

// All four combinations of sheet open or closed and night begun or not.
INSTANTIATE_TEST_SUITE_P(Sheet, GameOver,
                         ::testing::Values(Ending{false, true}, Ending{true, true}, Ending{false, false},
                                           Ending{true, false}));

TEST(SheetToggle, TheGameOverViewNamesTheWinnerAndHowUnderItsTitle) {
  struct Case {
    game::Side winner;
    game::RoundEnd how;
    const char* line;
  };
  // The line depends on how the game ended as well as on the winner: the last row passes Jack as
  // the winner, yet its text names nobody.
  const Case cases[] = {
      {game::Side::Detective, game::RoundEnd::Arrested, "The detectives win: Jack was arrested"},
      {game::Side::Jack, game::RoundEnd::Escaped, "Jack wins: he escaped on the last night"},
      {game::Side::Detective, game::RoundEnd::OutOfMoves, "The detectives win: Jack ran out of moves"},
      {game::Side::Jack, game::RoundEnd::EndedByPlayers, "The game was ended before its close"},
  };
  for (bool replay : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.line);
      HudWorld world({.replay = replay});
      EXPECT_FALSE(shown(world, "sheet.winner"));
      auto& events = world.controller->events();
      // The events are sent directly instead of playing four games to their ends. The round's end
      // comes first, so the sheet already has its title and winner line when it opens.
      events.send(game::ToggleRound{c.winner, c.how});
      events.send(game::ToggleMovementSheet{true});
      events.send(game::EnableOverlay{false, c.winner});
      world.stepMs(200);
      ASSERT_TRUE(shown(world, "sheet.winner"));
      EXPECT_EQ(world.text("sheet.winner").text(), c.line);
      // One line under the title, both above the sheet, apart and centred.
      const Bounds title = world.find("sheet.gameOver").contentBounds();
      const Bounds line = world.find("sheet.winner").contentBounds();
      const Bounds sheet = world.find("sheet.image").contentBounds();
      // Content y grows downwards, so a bottom edge (yMax) smaller than the next top edge (yMin)
      // means above and not touching. The order checked is title, line, sheet, with the title
      // still below the top of the screen.
      EXPECT_LT(title.yMax, line.yMin);
      EXPECT_LT(line.yMax, sheet.yMin);
      EXPECT_GT(title.yMin, 0);
      EXPECT_NEAR((line.xMin + line.xMax) / 2, (sheet.xMin + sheet.xMax) / 2, 1e-9);
    }
  }
}

TEST(SheetToggle, AnEscapedNightNamesNoWinner) {
  HudWorld world;
  auto& events = world.controller->events();
  // This round ends a night and not the game. It names Jack just as his final escape does, so the
  // winner line has to go by the reason and not by the side.
  events.send(game::ToggleRound{game::Side::Jack, game::RoundEnd::Hideout});
  events.send(game::ToggleMovementSheet{true});
  world.stepMs(200);
  EXPECT_TRUE(shown(world, "sheet.escaped"));
  EXPECT_FALSE(shown(world, "sheet.winner"));
}

TEST(SheetToggle, BeginReplayLooksForTheHistoryFileWhenTheReplayIsOffered) {
  HudWorld world;
  // The offer always brings "quit to menu", but "begin replay" only if the history file exists
  // when the event arrives. A file written later makes no difference until the next offer.
  world.send(game::EnableReplay{true});
  EXPECT_TRUE(shown(world, "sheet.quitToMenu"));
  EXPECT_FALSE(shown(world, "sheet.beginReplay"));
  world.writeHistoryFile(testing::shortGame().toJson());
  EXPECT_FALSE(shown(world, "sheet.beginReplay")) << "only looked for on enableReplay";
  world.send(game::EnableReplay{true});
  EXPECT_TRUE(shown(world, "sheet.beginReplay"));
  // The history file is still there at this point, so it is the event alone that hides both
  // buttons.
  world.send(game::EnableReplay{false});
  EXPECT_FALSE(shown(world, "sheet.beginReplay"));
  EXPECT_FALSE(shown(world, "sheet.quitToMenu"));
}

TEST(SheetToggle, ButtonsAskTheSceneForTheirScreen) {
  HudWorld world;
  world.writeHistoryFile(testing::shortGame().toJson());
  std::vector<views::WayOn> ways;
  const auto listening = world.sheet->onWayOn([&ways](const views::WayOn& way) { ways.push_back(way); });
  world.controller->toggleMovementSheet();
  world.send(game::EnableReplay{true});
  // The sheet must have finished opening before the buttons are tapped, since it takes no taps
  // while hidden and its full opacity is compared at the end.
  world.stepMs(100);
  // The whole tap area counts: icon, gap and text, a fingertip tall.
  const Bounds area = world.find("sheet.quitToMenu.area").contentBounds();
  EXPECT_DOUBLE_EQ(area.height(), settings::style::kFingertip);
  // Taps 2 points inside the left edge at mid-height, not the centre, to show that the area reacts
  // right out to its border.
  EXPECT_TRUE(world.runtime->input().tap(area.xMin + 2, (area.yMin + area.yMax) / 2));
  EXPECT_TRUE(world.tap("sheet.beginReplay.area"));
  // Each button reports exactly once and in the order tapped. The sheet itself changes no screen;
  // it only tells its listener which way on was chosen.
  EXPECT_EQ(ways, (std::vector<views::WayOn>{views::WayOn::QuitToMenu, views::WayOn::BeginReplay}));
  EXPECT_EQ(world.sheet->alpha, 1.0) << "a button tap is not a toggle";
}

TEST(SheetToggle, ReplayScreenOffersQuitToMenuFromTheStartAndNeverBeginReplay) {
  HudWorld world({.replay = true});
  // The file is present on purpose: on the replay screen "begin replay" stays hidden even when
  // there is a game that could be replayed.
  world.writeHistoryFile(testing::shortGame().toJson());
  EXPECT_TRUE(shown(world, "sheet.quitToMenu"));
  world.send(game::EnableReplay{true});
  // On the live screen this event takes "quit to menu" away. Here the button must survive it.
  world.send(game::EnableReplay{false});
  EXPECT_FALSE(shown(world, "sheet.beginReplay"));
  EXPECT_TRUE(shown(world, "sheet.quitToMenu"));
}

}  // namespace
}  // namespace nt::views
