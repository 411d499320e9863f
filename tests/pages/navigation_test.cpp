// The three scenes in one process on the virtual clock: what the menu offers
// for the saved files it finds, how a tap becomes a scene change, and that
// every visit builds its scene anew.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "framework/runtime.h"
#include "game/board/board_data.h"
#include "game/game_history.h"
#include "pages/back_key.h"
#include "pages/pages.h"
#include "support/find_named.h"

namespace nt::pages {
namespace {

// Steps the menu, board and replay scenes by hand in one process, sends them touches and the back
// key, and reads back what is on the stage. A test writes its saved files into its own temporary
// folder and then calls start(), which builds a runtime over that folder and opens the menu. Taps
// do their work as frames are stepped, so nearly every tap is followed by a wait. Resetting the
// runtime and starting again stands for closing and reopening the app: the files stay, and so do
// the recorded events and errors.
std::filesystem::path freshDir() {
  static std::atomic<int> next{0};
  // The process id keeps test programs that run side by side apart, and the counter does so for
  // tests within one program: nt-pages-4242-0, then nt-pages-4242-1.
  auto dir = std::filesystem::temp_directory_path() /
             ("nt-pages-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
  std::filesystem::create_directories(dir);
  return dir;
}

// A game begun and saved: the hideout chosen, nothing else played yet.
std::string savedGameText(int hideout) {
  // Built with the game's own history class, so the text has the form the app reads. The hideout
  // is its one entry, which makes it the smallest game that can be resumed or replayed.
  game::GameHistory history;
  history.setHideout(hideout);
  return history.toJson().dump();
}

// One test's app and its folder. The runtime is null until start() is called, so files can be put
// in place first.
class App : public ::testing::Test {
 protected:
  App() : documents_(freshDir()) {}
  ~App() override {
    // Before the folder is deleted, and before the members go: the hooks set in start() write to
    // errors_ and events_, which are destroyed earlier than runtime_ because they are declared
    // after it.
    runtime_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(documents_, ignored);
  }

  // Call it before start() if the menu is to find the file. The stream is a temporary, so the file
  // is closed and complete when this returns; binary mode keeps the bytes as given.
  void writeDocument(const std::string& name, const std::string& text) {
    std::ofstream(documents_ / name, std::ios::binary) << text;
  }

  // Starts the app on the main menu, as start-up leaves it.
  void start(double width = 480, double height = 320) {
    RuntimeConfig config{.build = {.width = width, .height = height}, .files = Files(NT_TEST_RESOURCES, documents_)};
    // If a runtime is still there, the new one is built before the old one is destroyed. Tests
    // that start twice reset it first, so that two never share the folder.
    runtime_ = std::make_unique<Runtime>(std::move(config));
    // Errors are gathered here and don't stop the run, so a test has to check errors_ itself at
    // its end.
    runtime_->errors().setHook([this](const std::string& message) {
      errors_.push_back(message);
      return true;
    });
    runtime_->setEventTrace([this](const Event& e) { events_.push_back(e.name); });
    // A failed assertion returns from start() alone. The test then goes on with no scene open, and
    // its later failures follow from this one.
    auto board = game::loadBoardData(std::filesystem::path(NT_TEST_RESOURCES) / "data/mapPoints.json");
    ASSERT_TRUE(board.data) << board.error;
    // The scenes have to be registered before gotoScene() can open one by name.
    registerPages({*runtime_, board.data});
    runtime_->scenes().gotoScene("mainmenu");
    frames(2);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->step();
  }
  // Turns milliseconds into frames at 60 a second, cut to a whole number plus one, so at least one
  // frame is stepped: 400 gives 25, 100 gives 7 and 90 gives 6.
  void ms(double t) { frames(static_cast<int>(t * 60 / 1000) + 1); }

  // Searches the whole stage and gives null when nothing has the name. Look an object up again
  // after a scene change or a reset, since the scene is built anew.
  DisplayObject* named(const std::string& name) { return test::findNamed(runtime_->stage(), name); }

  // A tap at the middle of the named object, as a finger would give it.
  void tap(const std::string& name) {
    DisplayObject* o = named(name);
    ASSERT_NE(o, nullptr) << name;
    const Bounds b = o->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    // Down and up come with no frame between them, so the touch has no length in time. Step frames
    // afterwards to see what it did.
    runtime_->input().touchDown(0, x, y);
    runtime_->input().touchUp(0, x, y);
  }

  std::string scene() const { return runtime_->scenes().currentName(); }

  // New Game asks how the game is played; its choices take taps once shown a while.
  void newGame(const std::string& mode = "mode.open") {
    tap("newGame");
    ms(400);
    tap(mode);
    ms(400);
  }

  // Starts the app on the replay of a saved history; the replay screen's
  // movement sheet, or null when the replay did not open.
  DisplayObject* openReplayOf(const std::string& historyText) {
    // Written before start(), as the menu decides on opening whether Watch Replay can be used.
    writeDocument("history_1.3.0.json", historyText);
    start();
    tap("watchReplay");
    ms(400);
    return scene() == "replay" ? named("sheet") : nullptr;
  }

  // The back key, and time for what it set off to finish; true when it did something.
  bool back() {
    const bool done = pressBack(*runtime_);
    ms(400);
    return done;
  }

  std::filesystem::path documents_;
  // Null before start() and after a reset; the helpers that step, tap or look things up need it
  // set.
  std::unique_ptr<Runtime> runtime_;
  std::vector<std::string> errors_;
  // Names in the order they were sent. Nothing empties the list between starts, so a test that
  // counts events clears it first.
  std::vector<std::string> events_;
};

TEST_F(App, TheMenuPictureCoversEveryScreenShapeWithItsTitleSideInView) {
  // From 4:3 to 20:9, and the shortest screen.
  for (auto [w, h] : {std::pair{512.0, 384.0}, {667.0, 375.0}, {812.0, 375.0}, {800.0, 360.0}, {480.0, 320.0}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    start(w, h);
    DisplayObject* picture = named("menu.picture");
    ASSERT_NE(picture, nullptr);
    const Bounds b = picture->contentBounds();
    EXPECT_LE(b.xMin, 0);
    EXPECT_GE(b.xMax, w);
    EXPECT_LE(b.yMin, 0);
    EXPECT_GE(b.yMax, h);
    // The picture sits exactly at the left edge, so whatever is too wide is cut off on the right.
    EXPECT_DOUBLE_EQ(b.xMin, 0) << "the left side, with the title, is never cropped";
    // Cropping in height is shared equally between top and bottom. The small tolerance is for
    // rounding in the sum.
    EXPECT_NEAR((b.yMin + b.yMax) / 2, h / 2, 1e-9);
    runtime_.reset();
  }
}

TEST_F(App, WithNoSavedGameNewGameAsksHowToPlayThenGoesToTheBoardAndWatchReplayIsInert) {
  start();
  ASSERT_EQ(scene(), "mainmenu");
  EXPECT_DOUBLE_EQ(named("newGame")->alpha, 1.0);
  EXPECT_DOUBLE_EQ(named("watchReplay")->alpha, 0.4);

  tap("watchReplay");
  frames(2);
  // Two frames after the tap is when a working button would be turning; the same moment is checked
  // on New Game further down.
  EXPECT_DOUBLE_EQ(named("watchReplay")->rotation, 0.0) << "a dimmed button does not even wiggle";
  ms(400);
  EXPECT_EQ(scene(), "mainmenu");

  tap("newGame");
  frames(2);
  EXPECT_NE(named("newGame")->rotation, 0.0) << "the button wiggles";
  ms(400);
  EXPECT_EQ(scene(), "mainmenu") << "New Game asks how the game is played first";
  ASSERT_DOUBLE_EQ(named("overlay.mode")->alpha, 1);
  tap("mode.open");
  // Six frames, after which the menu must still be there. The next wait adds 19 and takes the
  // change well past its delay.
  ms(90);
  EXPECT_EQ(scene(), "mainmenu") << "the change waits 100 ms";
  ms(300);
  EXPECT_EQ(scene(), "mainboard");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(App, ASecondTapBeforeTheChangeStartsNoSecondChange) {
  start();
  tap("newGame");
  ms(400);
  tap("mode.open");
  // Four frames, so the second tap lands while the first change is still waiting.
  ms(50);
  tap("newGame");
  ms(300);
  ASSERT_EQ(scene(), "mainboard");
  // The board sends this event as it is set up, so its count shows how often that happened.
  // Comparing the count before and after the wait catches a second build, which the scene's name
  // alone would not.
  const auto setups = std::count(events_.begin(), events_.end(), "toggleHideoutSelect");
  ms(600);
  EXPECT_EQ(scene(), "mainboard");
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "toggleHideoutSelect"), setups)
      << "the board was set up once, not rebuilt by the second tap";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(App, WithAResumeFileNewGameAsksAndEachChoiceGoesToTheBoard) {
  struct Case {
    const char* choice;
    bool resumed;
  };
  for (const Case c : {Case{"resume.newGame", false}, Case{"resume.resumeGame", true}}) {
    SCOPED_TRACE(c.choice);
    // Written again for each pass, so the second does not depend on what the first did to the
    // file.
    writeDocument("resume_1.3.0.json", savedGameText(60));
    events_.clear();
    start();
    tap("newGame");
    ms(400);
    ASSERT_EQ(scene(), "mainmenu") << "the overlay asks first";
    tap(c.choice);
    ms(400);
    if (!c.resumed) {
      ASSERT_EQ(scene(), "mainmenu") << "a new game asks how it is played";
      tap("mode.open");
      ms(400);
    }
    ASSERT_EQ(scene(), "mainboard");
    ms(500);  // the resume's deferred steps
    // The board sends setHideout when it takes the hideout from the saved game. A new game has
    // none chosen yet, so the event tells the two boards apart.
    const bool sawHideout = std::count(events_.begin(), events_.end(), "setHideout") > 0;
    EXPECT_EQ(sawHideout, c.resumed) << "only a resumed board reads the saved game";
    EXPECT_TRUE(std::filesystem::exists(documents_ / "resume_1.3.0.json"))
        << "choosing a new game keeps the old file until the first save";
    runtime_.reset();
  }
}

TEST_F(App, OnlyAReplayOfThisVersionMakesWatchReplayActive) {
  writeDocument("history_1.1.0.json", savedGameText(60));
  start();
  EXPECT_DOUBLE_EQ(named("watchReplay")->alpha, 0.4);
  runtime_.reset();

  // The older file is still in the folder. It neither enables the button by itself nor gets in the
  // way of the one that does.
  writeDocument("history_1.3.0.json", savedGameText(60));
  start();
  EXPECT_DOUBLE_EQ(named("watchReplay")->alpha, 1.0);
  tap("watchReplay");
  ms(400);
  EXPECT_EQ(scene(), "replay");
  ASSERT_NE(named("hud.play"), nullptr);
  ASSERT_NE(named("hud.nextTurn"), nullptr);
  // The replay shows a play button where the board has next turn; both objects exist, and
  // visibility decides.
  EXPECT_TRUE(named("hud.play")->isVisible);
  EXPECT_FALSE(named("hud.nextTurn")->isVisible);
  EXPECT_TRUE(errors_.empty());
}

// The key's return value and its effect are both checked: true when it did something, false when
// there was nothing to go back to.
TEST_F(App, TheBackKeyGoesBackAndNeverMakesAChoiceUnseen) {
  start();
  EXPECT_FALSE(pressBack(*runtime_)) << "the menu has no back button";
  newGame();
  ASSERT_EQ(scene(), "mainboard");
  ms(400);
  DisplayObject* endGame = named("overlay.endGame");
  ASSERT_NE(endGame, nullptr);
  ASSERT_DOUBLE_EQ(endGame->alpha, 0);

  // The board's back button asks whether to end the game; the key again,
  // over that question, answers Keep Playing, the one answer that goes back.
  EXPECT_TRUE(pressBack(*runtime_));
  ms(400);
  EXPECT_DOUBLE_EQ(endGame->alpha, 1) << "the key did what a tap on the button does";
  EXPECT_TRUE(pressBack(*runtime_));
  ms(400);
  EXPECT_DOUBLE_EQ(endGame->alpha, 0);
  EXPECT_EQ(scene(), "mainboard");

  // Over WAIT or KILL, a real choice, the key does nothing.
  tap("jack:3");  // the hideout
  ms(800);
  DisplayObject* wait = named("overlay.wait");
  ASSERT_NE(wait, nullptr);
  ASSERT_DOUBLE_EQ(wait->alpha, 1);
  // Cleared just before the key, so a single event below would mean that the key had chosen WAIT
  // or KILL.
  events_.clear();
  EXPECT_FALSE(pressBack(*runtime_));
  ms(400);
  EXPECT_DOUBLE_EQ(wait->alpha, 1);
  EXPECT_TRUE(events_.empty()) << "no choice, no event";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(App, OnTheBoardTheBackKeyClosesTheOpenSheetBeforeItAsksToEndTheGame) {
  start();
  newGame();
  ASSERT_EQ(scene(), "mainboard");
  DisplayObject* sheet = named("sheet");
  DisplayObject* endGame = named("overlay.endGame");
  ASSERT_TRUE(sheet && endGame);
  tap("hud.sheet");
  ms(400);
  ASSERT_DOUBLE_EQ(sheet->alpha, 1);
  EXPECT_TRUE(back());
  EXPECT_DOUBLE_EQ(sheet->alpha, 0);
  // The first press closes the sheet and must not also open the question beneath it; that takes a
  // second press.
  EXPECT_DOUBLE_EQ(endGame->alpha, 0) << "one press, one step back";
  EXPECT_TRUE(back());
  EXPECT_DOUBLE_EQ(endGame->alpha, 1);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(App, OnTheResumePromptTheBackKeyClosesItAndChoosesNothing) {
  const std::string saved = savedGameText(60);
  writeDocument("resume_1.3.0.json", saved);
  start();
  tap("newGame");
  ms(400);
  DisplayObject* prompt = named("overlay.resume");
  ASSERT_NE(prompt, nullptr);
  ASSERT_DOUBLE_EQ(prompt->alpha, 1);
  EXPECT_TRUE(back());
  EXPECT_DOUBLE_EQ(prompt->alpha, 0);
  EXPECT_EQ(scene(), "mainmenu") << "neither a new game nor the saved one";
  EXPECT_FALSE(pressBack(*runtime_)) << "the menu itself has nothing to go back to";
  // The menu is as it was: New Game asks again, and the saved game is whole.
  tap("newGame");
  ms(400);
  EXPECT_DOUBLE_EQ(prompt->alpha, 1);
  tap("resume.resumeGame");
  ms(400);
  EXPECT_EQ(scene(), "mainboard");
  // Compared byte for byte. Neither closing the prompt nor resuming without a move may change the
  // saved game.
  std::ifstream in(documents_ / "resume_1.3.0.json", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(App, WhileAResumedNightCatchesUpTheBackKeyDoesNothing) {
  // A game saved part way through a night, as the app wrote it.
  std::ifstream saved(std::filesystem::path(NT_SOURCE_DIR) / "tests/e2e/recorded/resume.1.docs.resume_1.3.0.json",
                      std::ios::binary);
  ASSERT_TRUE(saved);
  writeDocument("resume_1.3.0.json", std::string(std::istreambuf_iterator<char>(saved), {}));
  start();
  tap("newGame");
  ms(400);
  tap("resume.resumeGame");
  ms(400);
  ASSERT_EQ(scene(), "mainboard");
  // The catching up starts some frames after the board opens, so up to 120 frames, two seconds,
  // are stepped until it takes taps. Pressing the key earlier would not test it during the
  // replayed night.
  for (int frame = 0; frame < 120 && !runtime_->busy().takesTaps(); ++frame) frames(1);
  ASSERT_TRUE(runtime_->busy().takesTaps()) << "the night is being played again, and a tap would finish it";
  events_.clear();
  EXPECT_FALSE(back());
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "toggleEndGameOverlay"), 0)
      << "the key never asks to end a game that is still being caught up";
  EXPECT_DOUBLE_EQ(named("overlay.endGame")->alpha, 0);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(App, AtTheEndOfAReplayTheBackKeyClosesTheSheetAndTheBackButtonOpensItAgain) {
  // A game that ended at its first move.
  game::GameHistory history;
  history.setHideout(60);
  // An end record at night 1, move 1, so that the replay reaches the game's end after very few
  // steps.
  history.append(1, 1,
                 {game::RecordKind::EndGame, {.currentPlayer = "jack", .nightCount = 1, .moveCount = 1}});
  DisplayObject* sheet = openReplayOf(history.toJson().dump());
  ASSERT_NE(sheet, nullptr);
  // Steps forward until the end's sheet is up, at most four times. The limit makes a replay that
  // never ends fail at the assertion below and not hang.
  for (int i = 0; i < 4 && !named("sheet.gameOver")->isVisible; ++i) {
    tap("hud.forward");
    ms(1000);
  }
  ASSERT_TRUE(named("sheet.gameOver")->isVisible) << "the replay reached the game's end";
  ASSERT_DOUBLE_EQ(sheet->alpha, 1);
  tap("sheet.backdrop");
  ms(400);
  // Unlike the sheet opened during play, this one does not close on a tap outside its buttons, but
  // the back key below still closes it.
  ASSERT_DOUBLE_EQ(sheet->alpha, 1) << "a tap on it leaves the end's sheet open";

  EXPECT_TRUE(back());
  EXPECT_DOUBLE_EQ(sheet->alpha, 0);
  EXPECT_EQ(scene(), "replay");
  EXPECT_TRUE(back()) << "the key is the back button again, which opens the sheet";
  EXPECT_DOUBLE_EQ(sheet->alpha, 1);
  EXPECT_TRUE(named("sheet.gameOver")->isVisible) << "opened again as it was";
  tap("sheet.quitToMenu");
  ms(400);
  EXPECT_EQ(scene(), "mainmenu");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(App, OnTheReplayScreenTheBackKeyOpensTheSheetAndClosesItAgain) {
  DisplayObject* sheet = openReplayOf(savedGameText(60));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(pressBack(*runtime_));
  ms(400);
  EXPECT_DOUBLE_EQ(sheet->alpha, 1);
  EXPECT_TRUE(pressBack(*runtime_)) << "over the open sheet the key closes it";
  ms(400);
  EXPECT_DOUBLE_EQ(sheet->alpha, 0);
  EXPECT_EQ(scene(), "replay");
}

TEST_F(App, QuitToMenuFromTheReplayBuildsTheMenuAnew) {
  writeDocument("history_1.3.0.json", savedGameText(60));
  start();
  tap("watchReplay");
  ms(400);
  ASSERT_EQ(scene(), "replay");
  // Shows that the old scene was removed and not just covered, so the menu found after quitting is
  // a new one.
  EXPECT_EQ(named("newGame"), nullptr) << "nothing of the menu is left on the replay screen";

  tap("hud.back");  // on the replay screen it opens the sheet
  ms(200);
  tap("sheet.quitToMenu");
  ms(400);
  ASSERT_EQ(scene(), "mainmenu");
  ASSERT_NE(named("newGame"), nullptr);
  EXPECT_DOUBLE_EQ(named("newGame")->alpha, 1.0);
  // The new menu looked for the saved replay again and found it, so the button is still active.
  EXPECT_DOUBLE_EQ(named("watchReplay")->alpha, 1.0);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace nt::pages
