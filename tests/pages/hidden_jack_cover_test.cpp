// Hidden Jack through the real scenes: the covers that come whenever the
// device passes between Jack and the detectives, what lifts them and what
// does not, and the mode kept for the next new game.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "game/controller.h"
#include "pages/board_scene.h"
#include "pages/game_settings.h"
#include "pages_app.h"

namespace nt::pages {
namespace {

// Plays Hidden Jack games by touch on a stepped clock and checks three things against each other:
// which cover is up, which audience the board is drawn for, and whether Jack's layer is visible.
// The helpers build on one another: toJacksHideout() plays on from toJacksFirstCrime(), which
// itself starts the app. Many checks follow a tap with no frame stepped between, because a
// hand-over must hide Jack within the call that causes it. A test that plays a second new game
// after one was saved drops the runtime and empties the documents folder first, or New Game would
// offer to resume.
class HiddenJack : public App {
 protected:
  // Empty when no cover is up. The names checked here are "jack", "detectives" and "catchUp". The
  // scene is asked again on each call, so the answer is right even straight after a tap.
  std::optional<std::string> cover() { return boardCover(runtime_->scenes().current()); }
  std::optional<views::Audience> audience() { return boardAudience(runtime_->scenes().current()); }
  // Dereferences what the current scene gives, so call it only while the board is on screen. After
  // a new start() it is another controller: don't keep the reference across runs.
  game::Controller& game() { return *boardController(runtime_->scenes().current()); }
  // A missing layer counts as not drawn. The tests therefore also check for true at moments when
  // Jack may look, so that a renamed layer can't make every "not drawn" check pass.
  bool jackDrawn() {
    DisplayObject* layer = named("map.jack");
    return layer && layer->isVisible;
  }

  // On the screen, clear of the HUD's band: where a tap reaches the map.
  bool onScreen(const std::string& name) {
    // The object must exist, as it is dereferenced unchecked. The whole of it has to fit, not just
    // its middle: on a 480 x 320 build its lower edge must be above 230, and touching an edge
    // counts as off screen.
    const DisplayObject* o = named(name);
    const Bounds b = o->contentBounds();
    return b.xMin > 0 && b.yMin > 0 && b.xMax < runtime_->build().width && b.yMax < runtime_->build().height - 90;
  }

  // A finger resting on the named object for `ms`.
  void hold(const std::string& name, double holdMs) {
    // The frames are stepped between touch down and touch up, with no move, so the clock runs
    // while the finger rests. A missing name fails the test but returns from this helper alone;
    // the caller goes on.
    DisplayObject* o = named(name);
    ASSERT_NE(o, nullptr) << name;
    const Bounds b = o->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    runtime_->input().touchDown(0, x, y);
    ms(holdMs);
    runtime_->input().touchUp(0, x, y);
  }

  // A new Hidden Jack game with Jack's cover lifted, his hideout chosen, the
  // night begun with KILL and his crime placed: the turn is about to pass.
  void toJacksFirstCrime() {
    // Needs a documents folder with no saved game, since New Game would otherwise ask about
    // resuming before it asks for the mode, and the tap on the mode would miss its question.
    start();
    newGame("mode.hidden");
    ASSERT_EQ(cover(), "jack");
    hold("cover.hold", 600);
    ASSERT_EQ(cover(), std::nullopt);
    tap("jack:1");  // the hideout
    ms(800);
    tap("wait.kill");
    ms(400);
    tap("jack:8");  // the crime
    ms(800);
    // Jack is in play at location 8 with his hideout at 1. Later steps count on both numbers.
    ASSERT_TRUE(game().pieces().jack.inplay);
  }

  // On from his crime: the detectives placed clear of his way home, and
  // Jack back on his hideout with the offer to enter it.
  void toJacksHideout() {
    // Leaves the app on Jack's turn, with no cover up and the offer to enter the hideout showing.
    // It plays the whole of the detectives' first turn on the way.
    toJacksFirstCrime();
    tap("hud.nextTurn");
    ms(400);
    tap("cover.continue");
    ms(300);
    // Nowhere beside 1, 8 or the locations next to them.
    std::vector<int> near{1, 8};
    // The list may name a location twice, for instance when 1 and 8 border each other. That does
    // no harm, as it is only searched.
    for (int spot : {1, 8})
      for (int to : game().graph().jack(spot).connected) near.push_back(to);
    int placed = 0;
    // Walks the crossings in number order and stops once five are taken. A crossing is skipped
    // when a detective there would stand beside Jack's way home, or when a tap could not reach it
    // on the map.
    for (int c = 1; c <= game().graph().detectiveCount() && placed < 5; ++c) {
      const auto& jacks = game().graph().detective(c).jacks;
      // A crossing is clear when none of the locations beside it is in the list. One beside 8 is
      // out, and so is one beside a neighbour of 8.
      const bool clear = std::none_of(jacks.begin(), jacks.end(), [&](int spot) {
        return std::find(near.begin(), near.end(), spot) != near.end();
      });
      if (!clear || !onScreen("detective:" + std::to_string(c))) continue;
      // Counted before the taps because the HUD's detectives are numbered from 1: the first clear
      // crossing goes to hud.detective1, the fifth to hud.detective5.
      ++placed;
      tap("hud.detective" + std::to_string(placed));
      ms(300);
      tap("detective:" + std::to_string(c));
      ms(800);
    }
    tap("hud.nextTurn");
    ms(400);
    hold("cover.hold", 600);
    ms(800);  // his view glides to him first
    // The same object was tapped to choose the hideout; now the tap is a move from 8 to 1. The
    // long wait lets the move end and the offer appear.
    tap("jack:1");
    ms(2500);
    ASSERT_EQ(game().jackPosition(), 1);
    ASSERT_GT(named("overlay.hideout")->alpha, 0) << "the way in is offered";
  }
};

// The gestures run one after another against the same cover, so each must leave it up and
// untouched for the next. The good hold comes last and shows that the failed ones did not leave it
// stuck.
TEST_F(HiddenJack, JacksCoverLiftsOnlyForAFingerHeldStillOnItsControl) {
  start();
  newGame("mode.hidden");
  ASSERT_EQ(game().mode(), game::GameMode::Hidden);
  ASSERT_EQ(cover(), "jack") << "the hideout is Jack's: his cover comes first";
  EXPECT_EQ(audience(), views::Audience::Detectives);
  EXPECT_FALSE(jackDrawn());

  struct Gesture {
    const char* what;
    std::function<void()> make;
  };
  // Raw touches aim 60 below the middle of the screen, where the hold control is. On a 480 x 320
  // build that is the point (240, 220).
  const double cx = runtime_->build().width / 2, cy = runtime_->build().height / 2;
  Input& in = runtime_->input();
  const Gesture gestures[] = {
      {"a quick tap on the control", [&] { tap("cover.hold"); }},
      {"a finger lifted before its time", [&] { hold("cover.hold", 300); }},
      {"a stray tap beside it", [&] { tap("cover.backdrop"); }},
      {"a pan across the cover",
       [&] {
         // Ten moves of 12 each carry the finger 120 to the left over 30 frames, about half a
         // second, so this is a slow drag and not a flick.
         in.touchDown(0, cx, cy + 60);
         for (int i = 1; i <= 10; ++i) {
           frames(3);
           in.touchMove(0, cx - 12 * i, cy + 60);
         }
         in.touchUp(0, cx - 120, cy + 60);
       }},
      {"a finger that slides off the control after a while",
       [&] {
         // The finger is down for 700 ms in all, longer than the 600 ms hold that lifts the cover,
         // but just the first 300 ms are on the control. Time spent off it must not count.
         in.touchDown(0, cx, cy + 60);
         ms(300);
         in.touchMove(0, cx, cy + 120);
         ms(400);
         in.touchUp(0, cx, cy + 120);
       }},
      {"a pinch on the control",
       [&] {
         // The fingers start 40 apart and end 120 apart, each moving 4 a step. They stay down for
         // 40 frames, so the pinch can't pass merely for being short.
         in.touchDown(1, cx - 20, cy + 60);
         in.touchDown(2, cx + 20, cy + 60);
         for (int i = 1; i <= 10; ++i) {
           frames(4);
           in.touchMove(1, cx - 20 - 4 * i, cy + 60);
           in.touchMove(2, cx + 20 + 4 * i, cy + 60);
         }
         in.touchUp(1, cx - 60, cy + 60);
         in.touchUp(2, cx + 60, cy + 60);
       }},
      {"two fingers held on the control", [&] {
         // Both fingers stay still, 10 apart, for longer than the single finger's 600 ms. The
         // second finger alone is what makes this gesture fail.
         in.touchDown(1, cx - 5, cy + 60);
         in.touchDown(2, cx + 5, cy + 60);
         ms(700);
         in.touchUp(1, cx - 5, cy + 60);
         in.touchUp(2, cx + 5, cy + 60);
       }},
      {"the back key", [&] { pressBack(*runtime_); }},
  };
  for (const auto& g : gestures) {
    SCOPED_TRACE(g.what);
    // Emptied before each gesture, so an event found below belongs to this gesture and not to the
    // set-up or an earlier one.
    events_.clear();
    g.make();
    // Time for a late answer to the gesture, such as a delayed tap or a fade, to show before the
    // checks.
    ms(400);
    EXPECT_EQ(cover(), "jack");
    EXPECT_FALSE(jackDrawn());
    // front() on an empty list would be undefined, but gtest evaluates the streamed message only
    // when the expectation fails, and then there is an event to name.
    EXPECT_TRUE(events_.empty()) << "nothing reached the game: " << events_.front();
    EXPECT_EQ(scene(), "mainboard");
  }

  hold("cover.hold", 600);
  EXPECT_EQ(cover(), std::nullopt);
  EXPECT_EQ(audience(), views::Audience::Everyone);
  EXPECT_TRUE(jackDrawn());
  // Zero is the hideout not yet chosen. The held finger is lifted over the map, so a touch that
  // went through the cover could have picked a location.
  EXPECT_EQ(game().hideout(), 0) << "the finger that held chose nothing beneath the cover";
  EXPECT_TRUE(errors_.empty());
}

// The checks after the tap on next turn run before any frame is stepped. A cover that came one
// frame later would fail here, and that frame would have shown Jack to the detectives.
TEST_F(HiddenJack, TheDetectivesViewComesInTheCallThatEndsJacksTurnAndOneTapLiftsTheirCover) {
  toJacksFirstCrime();
  EXPECT_TRUE(jackDrawn()) << "Jack sees his own piece";
  tap("hud.nextTurn");
  // No frame in between: the tap itself hands the screen over.
  EXPECT_EQ(game().currentPlayer(), game::Side::Detective);
  EXPECT_EQ(cover(), "detectives");
  EXPECT_EQ(audience(), views::Audience::Detectives);
  EXPECT_FALSE(jackDrawn());
  DisplayObject* hideout = named("hud.hideout");
  ASSERT_NE(hideout, nullptr);
  EXPECT_FALSE(hideout->isShown()) << "the hideout's number is Jack's";
  DisplayObject* crime = named("jack:8");
  DisplayObject* hideoutSpot = named("jack:1");
  ASSERT_TRUE(crime && hideoutSpot);
  ms(400);
  tap("cover.continue");
  ms(200);
  EXPECT_EQ(cover(), std::nullopt);
  EXPECT_EQ(audience(), views::Audience::Detectives) << "the board stays the detectives'";
  EXPECT_FALSE(jackDrawn());
  EXPECT_GT(crime->alpha, 0) << "the crime scene is public";
  EXPECT_TRUE(errors_.empty());
}

// The detectives have done nothing yet, so the undo has only the turn change to take back. The
// device is in the detectives' hands at that moment, which is why the board must not simply reopen
// for Jack.
TEST_F(HiddenJack, AnUndoBackIntoJacksTurnGoesThroughHisCover) {
  toJacksFirstCrime();
  tap("hud.nextTurn");
  ms(400);
  tap("cover.continue");
  ms(300);
  ASSERT_EQ(game().currentPlayer(), game::Side::Detective);
  tap("hud.undo");
  ms(100);
  ASSERT_EQ(game().currentPlayer(), game::Side::Jack) << "the undo took the turn change back";
  EXPECT_EQ(cover(), "jack");
  EXPECT_EQ(audience(), views::Audience::Detectives);
  EXPECT_FALSE(jackDrawn());
  hold("cover.hold", 600);
  EXPECT_TRUE(jackDrawn());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(HiddenJack, TheAppLeavingTheScreenWhileJackLooksBringsBackHisCoverAtOnce) {
  toJacksFirstCrime();
  ASSERT_EQ(audience(), views::Audience::Everyone);
  ASSERT_TRUE(jackDrawn());
  // Called while Jack's piece is on view. No frame may be stepped before the checks below, since
  // the system can keep the last picture of an app that leaves the screen.
  runtime_->leftScreen();
  // In the call itself: the screen left behind is already covered.
  EXPECT_EQ(cover(), "jack");
  EXPECT_EQ(audience(), views::Audience::Detectives);
  EXPECT_FALSE(jackDrawn());
  EXPECT_FALSE(named("hud.hideout")->isShown());
  ms(400);
  tap("cover.hold");
  ms(400);
  EXPECT_EQ(cover(), "jack") << "a tap does not lift it, as ever";
  hold("cover.hold", 600);
  EXPECT_EQ(cover(), std::nullopt);
  EXPECT_TRUE(jackDrawn()) << "Jack goes on with his turn where he was";
  EXPECT_TRUE(game().pieces().jack.inplay);

  // What is public needs no cover: the detectives' turn, their cover or not.
  tap("hud.nextTurn");
  // The detectives' cover is already up and must stay theirs: leaving the screen does not turn it
  // into Jack's.
  runtime_->leftScreen();
  EXPECT_EQ(cover(), "detectives");
  ms(400);
  tap("cover.continue");
  ms(200);
  // This time their cover has been lifted. The board is drawn for the detectives, with nothing of
  // Jack's on it, so no new cover comes up.
  runtime_->leftScreen();
  EXPECT_EQ(cover(), std::nullopt);
  EXPECT_EQ(audience(), views::Audience::Detectives);
  EXPECT_TRUE(errors_.empty());
}

// In both cases everyone who looks at the screen may see Jack: the mode is open, or the one person
// playing is Jack himself.
TEST_F(HiddenJack, LeavingTheScreenCoversNothingWhereNothingIsSecret) {
  struct Case {
    const char* what;
    const char* mode;
    const char* detectives;  // who plays them, when not people
  };
  const Case cases[] = {
      {"an open board", "mode.open", nullptr},
      {"Jack against the computer's detectives", "mode.hidden", "players.detectives.greedy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    tap("newGame");
    ms(400);
    // The seat is chosen before the mode, because the tap on the mode starts the game. A null
    // leaves people on both sides.
    if (c.detectives) tap(c.detectives);
    frames(1);
    tap(c.mode);
    ms(400);
    ASSERT_EQ(scene(), "mainboard");
    ASSERT_EQ(cover(), std::nullopt);
    ASSERT_EQ(audience(), views::Audience::Everyone);
    runtime_->leftScreen();
    EXPECT_EQ(cover(), std::nullopt);
    EXPECT_EQ(audience(), views::Audience::Everyone);
    runtime_.reset();
  }
}

TEST_F(HiddenJack, TheDetectivesCoverSaysWhenANightHasEndedSinceTheyLastHadTheDevice) {
  // Gives an empty string when the line is missing, is no text or is hidden, so "no news" needs
  // one check. The object is looked up on each call, as the board is rebuilt between the two
  // games.
  auto news = [&]() -> std::string {
    auto* t = dynamic_cast<Text*>(named("cover.news"));
    return t && t->isShown() ? t->text() : "";
  };
  toJacksFirstCrime();
  tap("hud.nextTurn");
  ASSERT_EQ(cover(), "detectives");
  EXPECT_EQ(news(), "") << "nothing to tell at the night's first hand-over";
  // The runtime goes first, so that the app is closed before its files are deleted. The folder is
  // then made again for the next start to write in.
  runtime_.reset();
  std::filesystem::remove_all(documents_);
  std::filesystem::create_directories(documents_);

  toJacksHideout();
  tap("hideout.enterHideout");
  ASSERT_EQ(game().night(), 2) << "the night ended in his hideout";
  ms(400);
  // Closing the night's sheet brings up Jack's cover, so the hold that follows is needed before
  // WAIT or KILL can be tapped.
  tap("sheet.backdrop");
  hold("cover.hold", 600);
  tap("wait.kill");
  ms(400);
  tap("jack:30");  // night 2's crime
  ms(800);
  tap("hud.nextTurn");
  ASSERT_EQ(cover(), "detectives");
  EXPECT_EQ(news(), "Jack reached his hideout. Night 2 begins") << "for whoever missed the night's end";
  ms(400);
  tap("cover.continue");
  ms(200);
  EXPECT_EQ(news(), "");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(HiddenJack, TheNightsEndIsEveryonesAndTheNextNightBeginsBehindJacksCover) {
  struct Closing {
    const char* how;
    std::function<void()> close;
  };
  // Each pass plays a whole night from an empty folder. Both ways of closing the sheet must lead
  // to Jack's cover, or one of them would open his board to whoever holds the device.
  for (const Closing& closing : {Closing{"a tap on the sheet", [&] { tap("sheet.backdrop"); }},
                                 Closing{"the back key", [&] { pressBack(*runtime_); }}}) {
    SCOPED_TRACE(closing.how);
    toJacksHideout();
    tap("hideout.enterHideout");
    EXPECT_EQ(game().night(), 2);
    EXPECT_EQ(cover(), std::nullopt) << "the night's end is no one's secret";
    EXPECT_EQ(audience(), views::Audience::Detectives) << "nothing of Jack's from the tap on";
    EXPECT_FALSE(jackDrawn());
    ms(400);
    EXPECT_TRUE(named("sheet")->isShown()) << "the night's end opened the sheet";
    EXPECT_TRUE(named("sheet.escaped")->isShown());
    EXPECT_FALSE(named("sheet.clues")->isShown()) << "no clue line over the night's caption";
    EXPECT_FALSE(named("sheet.hideout")->isShown()) << "the hideout's number is Jack's";
    EXPECT_FALSE(named("hud.hideout")->isShown());
    // The two cells belong to night 1: the crime at 8 and the step home to 1. The detectives'
    // sheet prints the first as "8" and hides the second as "?".
    const auto* crime = dynamic_cast<const Text*>(named("sheet.cell.1.5"));
    const auto* home = dynamic_cast<const Text*>(named("sheet.cell.1.6"));
    ASSERT_TRUE(crime && home);
    EXPECT_EQ(crime->text(), "8") << "the crime scene is public";
    EXPECT_EQ(home->text(), "?") << "his way home is not";

    closing.close();
    EXPECT_EQ(cover(), "jack") << "in the call that closes the sheet";
    EXPECT_EQ(audience(), views::Audience::Detectives);
    ms(400);
    tap("cover.backdrop");
    ms(200);
    EXPECT_EQ(cover(), "jack") << "a stray tap lifts nothing";
    hold("cover.hold", 600);
    EXPECT_EQ(cover(), std::nullopt);
    EXPECT_EQ(audience(), views::Audience::Everyone);
    EXPECT_TRUE(named("overlay.wait")->isShown()) << "WAIT or KILL, for Jack";
    EXPECT_FALSE(named("sheet")->isShown());
    EXPECT_EQ(game().night(), 2);
    EXPECT_TRUE(errors_.empty());
    runtime_.reset();
    std::filesystem::remove_all(documents_);
    std::filesystem::create_directories(documents_);
  }
}

// The second start() uses the same documents folder, so the game comes back from the file that the
// first run left there.
TEST_F(HiddenJack, AResumedGameCatchesUpBehindACoverAndThenShowsTheCoverOfWhoseTurnItIs) {
  toJacksFirstCrime();
  tap("hud.nextTurn");
  ms(400);
  runtime_.reset();  // the app is closed on the detectives' turn

  start();
  tap("newGame");
  ms(400);
  tap("resume.resumeGame");
  bool caughtUpUnderCover = false, sawJack = false;
  for (int f = 0; f < 60 * 20 && scene() != "mainboard"; ++f) frames(1);
  ASSERT_EQ(scene(), "mainboard");
  ASSERT_EQ(game().mode(), game::GameMode::Hidden) << "the mode came back with the game";
  // At least two frames are stepped even if the game is not resuming yet, since the catching up
  // may begin a frame after the board appears. The cap of 1800 frames, 30 seconds, keeps a stuck
  // resume from hanging the test.
  for (int f = 0; f < 60 * 30 && (game().resuming() || f < 2); ++f) {
    if (game().resuming()) caughtUpUnderCover = caughtUpUnderCover || cover() == "catchUp";
    // Looked at on each frame, not just at the end, because Jack showing for a single frame would
    // already give him away.
    sawJack = sawJack || jackDrawn();
    frames(1);
  }
  ASSERT_FALSE(game().resuming());
  EXPECT_TRUE(caughtUpUnderCover);
  EXPECT_FALSE(sawJack) << "nothing of Jack was drawn while the game caught up";
  EXPECT_EQ(cover(), "detectives");
  EXPECT_EQ(audience(), views::Audience::Detectives);
  EXPECT_TRUE(errors_.empty());
}

// A question or an answer that differed with Jack nearby would tell the detectives where he is.
// The test therefore searches where he is not and expects the question all the same.
TEST_F(HiddenJack, EverySearchAsksAndTheScreenShowsOnlyTheAnswer) {
  toJacksFirstCrime();
  tap("hud.nextTurn");
  ms(400);
  tap("cover.continue");
  ms(300);
  // The five placed on crossings on screen, the first beside two locations that are not the crime's.
  std::vector<int> crossings, beside;
  for (int c = 1; c <= game().graph().detectiveCount() && crossings.size() < 5; ++c) {
    if (!onScreen("detective:" + std::to_string(c))) continue;
    std::vector<int> spots;
    for (int spot : game().graph().detective(c).jacks)
      if (spot != game().jackPosition() && onScreen("jack:" + std::to_string(spot))) spots.push_back(spot);
    // The first crossing needs at least three usable locations around it, as both searches start
    // from there. The other four crossings just have to be on screen.
    if (crossings.empty() && spots.size() < 3) continue;
    // Must come before the push_back below: once a crossing is in the list, this no longer runs.
    if (crossings.empty()) beside = spots;
    crossings.push_back(c);
  }
  ASSERT_EQ(crossings.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    tap("hud.detective" + std::to_string(i + 1));
    ms(300);
    tap("detective:" + std::to_string(crossings[static_cast<std::size_t>(i)]));
    ms(800);
  }
  tap("hud.nextTurn");
  ms(400);
  ASSERT_EQ(cover(), "jack");
  hold("cover.hold", 600);
  // Jack moves on, to a location that is none of those to be searched.
  const int from = game().jackPosition();
  // Tries the neighbours in turn, as a tap on a blocked one leaves Jack where he is. The hideout
  // and the locations to be searched are passed over, so that both searches are sure to find
  // nothing.
  for (int to : game().graph().jack(from).connected) {
    if (game().jackPosition() != from) break;
    if (to == game().hideout() || std::find(beside.begin(), beside.end(), to) != beside.end() ||
        !onScreen("jack:" + std::to_string(to)))
      continue;
    tap("jack:" + std::to_string(to));
    ms(2500);
  }
  ASSERT_NE(game().jackPosition(), from) << "Jack found a way on";
  tap("hud.nextTurn");
  ms(400);
  tap("cover.continue");
  ms(300);
  tap("hud.detective1");
  ms(300);

  struct Case {
    const char* answer;
    const char* says;
    bool marked;
  };
  std::vector<int> searched;
  // The order matters for the undos below: the search for a clue comes first and lets the
  // detective go on, then the failed arrest ends the turn.
  for (const Case c : {Case{"arrest.clue", "No clue here", true}, Case{"arrest.arrest", "No one here", false}}) {
    SCOPED_TRACE(c.answer);
    int spot = 0;
    // The last match wins. With 4, 5 and 6 beside the crossing, the first pass searches 6 and the
    // second, which finds 6 already searched, takes 5.
    for (int s : beside)
      if (s != game().jackPosition() && std::find(searched.begin(), searched.end(), s) == searched.end()) spot = s;
    ASSERT_NE(spot, 0);
    searched.push_back(spot);
    tap("jack:" + std::to_string(spot));
    ms(400);
    ASSERT_GT(named("overlay.arrest")->alpha, 0) << "the question comes wherever Jack is";
    tap(c.answer);
    ms(300);
    const auto* words = dynamic_cast<const Text*>(named("hud.reasonText"));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text(), c.says);
    EXPECT_TRUE(named("hud.reason")->isShown());
    // A search for a clue that finds nothing leaves a mark on the map; a failed arrest leaves
    // none.
    EXPECT_EQ(named("map.searched." + std::to_string(spot)) != nullptr, c.marked);
    EXPECT_FALSE(jackDrawn());
  }
  EXPECT_EQ(game().pieces().detective(1).moves, 3) << "the failed arrest ended the detective's turn";
  // An undo takes the failed arrest back and keeps the empty search's mark.
  tap("hud.undo");
  ms(300);
  EXPECT_LT(game().pieces().detective(1).moves, 3);
  EXPECT_NE(named("map.searched." + std::to_string(searched[0])), nullptr);
  tap("hud.undo");
  ms(300);
  EXPECT_EQ(named("map.searched." + std::to_string(searched[0])), nullptr) << "a second undo takes the mark away";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(HiddenJack, TheModeIsKeptForTheNextNewGameAndABadSettingsFileIsOnlyIgnored) {
  start();
  tap("newGame");
  ms(400);
  EXPECT_EQ(named("overlay.mode.note"), nullptr) << "no game yet: nothing was chosen last time";
  tap("mode.hidden");
  ms(600);
  // The choice is on disk as soon as the game starts, before Jack has done anything.
  ASSERT_TRUE(std::filesystem::exists(documents_ / kSettingsFileName));
  EXPECT_EQ(loadGameSettings(runtime_->store()).settings.mode, game::GameMode::Hidden);
  runtime_.reset();

  start();
  tap("newGame");
  ms(400);
  DisplayObject* note = named("overlay.mode.note");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isShown());
  // Y grows downward, so the note starts higher on the screen than the Open button. Standing
  // there, it belongs to the Hidden Jack choice above that button.
  EXPECT_LT(note->contentBounds().yMin, named("mode.open")->contentBounds().yMin) << "under Hidden Jack";
  runtime_.reset();

  // Three ways to be unusable: a mode that doesn't exist, JSON that is not an object, and text
  // that is not JSON. Each gives Open with a reason, and the app still starts and plays.
  for (const char* text : {"{\"mode\":\"secret\"}", "[1,2]", "not json"}) {
    SCOPED_TRACE(text);
    writeDocument(kSettingsFileName, text);
    start();
    EXPECT_EQ(loadGameSettings(runtime_->store()).settings.mode, game::GameMode::Open);
    EXPECT_NE(loadGameSettings(runtime_->store()).problem, "");
    newGame("mode.open");
    EXPECT_EQ(scene(), "mainboard");
    EXPECT_EQ(game().mode(), game::GameMode::Open);
    runtime_.reset();
  }
  // The list gathers errors from all the starts in this test, so this also covers those with a bad
  // file.
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace nt::pages
