// New Game's question of who plays each side, through the real scenes: the
// rules the screen keeps (the computer takes one side at most, and only with
// Hidden Jack), the set-up that reaches the game and its saved file, and the
// choice kept for the next new game.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/controller.h"
#include "pages/board_scene.h"
#include "pages/game_settings.h"
#include "pages_app.h"
#include "views/overlays/mode_choice_overlay.h"

namespace nt::pages {
namespace {

using game::players::Level;

class NewGameSeats : public App {
 protected:
  views::ModeChoiceOverlay& question() {
    auto* overlay = dynamic_cast<views::ModeChoiceOverlay*>(named("overlay.mode"));
    EXPECT_NE(overlay, nullptr);
    return *overlay;
  }
  void ask() {
    tap("newGame");
    ms(400);
    ASSERT_TRUE(question().isOpen());
  }
  void choose(const std::string& name) {
    tap(name);
    frames(1);
  }
  const game::GameSetup& setup() { return boardController(runtime_->scenes().current())->setup(); }
  nlohmann::json savedSetup() {
    std::ifstream in(documents_ / "resume_1.3.0.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto saved = nlohmann::json::parse(text.str(), nullptr, false);
    return saved.is_array() && saved.size() == 6 ? saved[5] : nlohmann::json();
  }
};

TEST_F(NewGameSeats, EachTapKeepsTheRulesOfWhoPlays) {
  start(844, 390);
  ask();
  struct Step {
    const char* tap;
    game::Seats seats;
    bool openOffered;
  };
  const Step steps[] = {
      {"players.jack.strong", {Level::Strong, std::nullopt}, false},
      {"players.jack.greedy", {Level::Greedy, std::nullopt}, false},
      {"players.detectives.strong", {std::nullopt, Level::Strong}, false},  // not both: Jack goes back to a person
      {"players.jack.person", {std::nullopt, Level::Strong}, false},
      {"players.detectives.person", {}, true},
      {"players.detectives.greedy", {std::nullopt, Level::Greedy}, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    choose(s.tap);
    EXPECT_EQ(question().seats(), s.seats);
    EXPECT_EQ(named("overlay.mode.openRefused")->isShown(), !s.openOffered);
    EXPECT_EQ(named("overlay.mode.openMeans")->isShown(), s.openOffered) << "the reason stands in its place";
    EXPECT_TRUE(named("overlay.mode.hiddenMeans")->isShown());
    EXPECT_LT(question().lowerText().alpha, s.openOffered ? 1.1 : 0.5);
    EXPECT_GT(question().lowerText().alpha, s.openOffered ? 0.9 : 0.0);
  }
  // Open board is not offered beside the computer: the tap is the question's, and starts nothing.
  choose("mode.open");
  ms(400);
  EXPECT_EQ(scene(), "mainmenu");
  EXPECT_TRUE(question().isOpen());
  EXPECT_FALSE(std::filesystem::exists(documents_ / kSettingsFileName));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(NewGameSeats, TheSetUpReachesTheGameAndItsSavedFileWithTheRunsSeed) {
  seed_ = 4242;
  start();
  ask();
  choose("players.detectives.greedy");
  tap("mode.hidden");
  ms(600);
  ASSERT_EQ(scene(), "mainboard");
  EXPECT_EQ(setup(), (game::GameSetup{game::GameMode::Hidden, std::nullopt, Level::Greedy, 4242}));

  // Jack, a person here, lifts his cover and chooses his hideout: the game is
  // saved with its set-up.
  const Bounds b = named("cover.hold")->contentBounds();
  runtime_->input().touchDown(0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  ms(600);
  runtime_->input().touchUp(0, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  ms(100);
  tap("jack:60");
  ms(800);
  EXPECT_EQ(savedSetup(), (nlohmann::json{{"mode", "hidden"}, {"detectives", "greedy"}, {"seed", 4242}}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(NewGameSeats, EachNewGameDrawsItsOwnSeedWhenTheRunFixesNone) {
  std::vector<std::uint32_t> seeds;
  for (int k = 0; k < 3; ++k) {
    start();
    ask();
    choose("players.jack.strong");
    tap("mode.hidden");
    ms(600);
    ASSERT_EQ(scene(), "mainboard");
    EXPECT_EQ(setup().computerJack, Level::Strong);
    seeds.push_back(setup().seed);
    runtime_.reset();
  }
  // Three draws of 32 bits alike would be a seed that is not drawn.
  EXPECT_FALSE(seeds[0] == seeds[1] && seeds[1] == seeds[2]) << seeds[0];
}

TEST_F(NewGameSeats, TheChoiceIsKeptForTheNextNewGame) {
  start();
  ask();
  EXPECT_EQ(question().seats(), game::Seats{}) << "no game yet: people on both sides";
  choose("players.jack.greedy");
  tap("mode.hidden");
  ms(600);
  ASSERT_EQ(scene(), "mainboard");
  runtime_.reset();

  start();
  ask();
  EXPECT_EQ(question().seats(), (game::Seats{Level::Greedy, std::nullopt}));
  EXPECT_TRUE(named("overlay.mode.openRefused")->isShown());
  DisplayObject* note = named("overlay.mode.note");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isShown());
  EXPECT_LT(note->contentBounds().yMin, named("mode.open")->contentBounds().yMin) << "under Hidden Jack";
  // Back to people: the open board is offered again, and chosen it is kept so.
  choose("players.jack.person");
  tap("mode.open");
  ms(600);
  ASSERT_EQ(scene(), "mainboard");
  EXPECT_EQ(setup(), game::GameSetup{});
  runtime_.reset();

  start();
  ask();
  EXPECT_EQ(question().seats(), game::Seats{});
  EXPECT_FALSE(named("overlay.mode.openRefused")->isShown());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(NewGameSeats, ADamagedSettingsFileGivesPeopleOnBothSidesAndMarksNothing) {
  for (const char* text : {R"({"mode":"hidden","jack":"strong","detectives":"greedy"})",
                           R"({"mode":"open","detectives":"strong"})", R"({"mode":"hidden","jack":"best"})",
                           "{\"mode\":"}) {
    SCOPED_TRACE(text);
    writeDocument(kSettingsFileName, text);
    start();
    ask();
    EXPECT_EQ(question().seats(), game::Seats{});
    EXPECT_EQ(named("overlay.mode.note"), nullptr);
    tap("mode.open");
    ms(600);
    ASSERT_EQ(scene(), "mainboard");
    EXPECT_EQ(setup(), game::GameSetup{});
    runtime_.reset();
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(NewGameSeats, ATapBeforeTheQuestionHasSettledChangesNoSeat) {
  start();
  tap("newGame");
  frames(3);
  ASSERT_TRUE(question().isOpen());
  choose("players.jack.strong");  // the second tap of a double tap on New Game
  EXPECT_EQ(question().seats(), game::Seats{});
  ms(400);
  choose("players.jack.strong");
  EXPECT_EQ(question().seats(), (game::Seats{Level::Strong, std::nullopt}));
  // Closed by the back key, the question leaves the settings as they were.
  EXPECT_TRUE(back());
  EXPECT_FALSE(question().isOpen());
  EXPECT_FALSE(std::filesystem::exists(documents_ / kSettingsFileName));
}

}  // namespace
}  // namespace nt::pages
