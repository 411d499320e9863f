// New Game's question on the phone and the tablet, as the app draws it
// headless: every choice wholly on screen, a fingertip wide and high, none
// over another; and a script that fixes the seed gets a game of that seed.
// The pictures stay in the test's folder (NT_NEW_GAME_SHOTS=DIR keeps them
// there) for a look with the eyes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "support/run_app.h"

using nt::testing::freshDir;
using nt::testing::readText;
using nt::testing::runApp;
using nt::testing::writeFile;

namespace {

// The names as the app's dump gives them: the first test picks the tap areas out of the dump by
// this list, so a choice renamed in the app has to be renamed here.
const std::vector<std::string> kChoices = {
    "players.jack.person",       "players.jack.greedy",       "players.jack.strong", "players.detectives.person",
    "players.detectives.greedy", "players.detectives.strong", "mode.hidden",         "mode.open"};

struct Box {
  double x, y, w, h;
};
Box boxOf(const nlohmann::json& j) { return {j["x"], j["y"], j["width"], j["height"]}; }

TEST(NewGameScreen, EveryChoiceIsOnScreenAFingertipLargeAndApartOnThePhoneAndTheTablet) {
  struct Device {
    const char* name;
    const char* pixels;  // as held
    // Points in one content unit: on the tablet a box 22 units wide is 22 * 2 = 44 points, on the
    // phone it takes 44 units.
    double pointsPerUnit;
  };
  const Device devices[] = {{"phone_844x390", "2532x1170", 1}, {"tablet_1180x820", "2360x1640", 2}};
  const char* kept = std::getenv("NT_NEW_GAME_SHOTS");
  const auto dir = kept && *kept ? std::filesystem::path(kept) : freshDir("new-game");
  std::filesystem::create_directories(dir);
  for (const Device& d : devices) {
    SCOPED_TRACE(d.name);
    const auto base = dir / d.name;
    // The first shot has the question as it opens; the second and the dump come after a choice was
    // tapped, so the boxes are measured with that choice made.
    writeFile(dir / "ask.txt", "wait 500\ntap @newGame\nwait 400\nshot " + base.string() + ".png\ntap @players.jack.strong\nwait 100\nshot " +
                                   base.string() + "_computer.png\ndump " + base.string() + ".json\nquit\n");
    // Both devices share this folder, so without the removal the tablet would start with what the
    // phone's run saved.
    std::filesystem::remove_all(dir / "docs");
    const auto run = runApp(std::string("--headless --device ") + d.pixels + " --documents " + (dir / "docs").string() +
                            " --script " + (dir / "ask.txt").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto dump = nlohmann::json::parse(readText(base.string() + ".json"));
    double width = 0, height = 0;
    std::vector<Box> taps;
    for (const auto& o : dump["objects"]) {
      if (o["name"] == "overlay.mode.veil") width = o["content"]["width"], height = o["content"]["height"];
      if (std::find(kChoices.begin(), kChoices.end(), o["name"].get<std::string>()) != kChoices.end())
        taps.push_back(boxOf(o["tap"]["content"]));
    }
    ASSERT_EQ(taps.size(), kChoices.size()) << "every choice takes taps";
    ASSERT_GT(width, 0);
    for (std::size_t i = 0; i < taps.size(); ++i) {
      SCOPED_TRACE(kChoices[i]);
      const Box& b = taps[i];
      EXPECT_GE(b.x, 0);
      EXPECT_GE(b.y, 0);
      EXPECT_LE(b.x + b.w, width);
      EXPECT_LE(b.y + b.h, height);
      EXPECT_GE(b.w * d.pointsPerUnit, 44);
      EXPECT_GE(b.h * d.pointsPerUnit, 44);
      for (std::size_t k = i + 1; k < taps.size(); ++k) {
        const Box& o = taps[k];
        // One clear side is enough, and boxes that share an edge count as apart: x 0 and width 44
        // beside x 44 gives 44 <= 44.
        const bool apart = b.x + b.w <= o.x || o.x + o.w <= b.x || b.y + b.h <= o.y || o.y + o.h <= b.y;
        EXPECT_TRUE(apart) << "over " << kChoices[k];
      }
    }
  }
}

TEST(NewGameScreen, TheRunsSeedIsTheGamesAndIsSavedWithIt) {
  const auto dir = freshDir("new-game-seed");
  writeFile(dir / "play.txt",
            "wait 500\ntap @newGame\nwait 400\ntap @players.detectives.strong\nwait 100\ntap @mode.hidden\nwait 800\n"
            "tap @jack:60\nwait 800\nquit\n");  // the person is Jack: no cover comes
  // 3000000000 is above 2147483647, the most a signed 32-bit number holds, yet fits an unsigned
  // one, so a seed squeezed through an int on its way to the save would not match.
  const auto run = runApp("--headless --seed 3000000000 --documents " + (dir / "docs").string() + " --script " +
                          (dir / "play.txt").string());
  ASSERT_EQ(run.status, 0) << run.output;
  // Without exceptions a broken file parses to a discarded value, which is no array and so fails
  // the next check.
  const auto saved = nlohmann::json::parse(readText(dir / "docs" / "resume_1.3.0.json"), nullptr, false);
  ASSERT_TRUE(saved.is_array() && saved.size() == 6) << saved.dump();
  EXPECT_EQ(saved[4], 60);
  EXPECT_EQ(saved[5], (nlohmann::json{{"mode", "hidden"}, {"detectives", "strong"}, {"seed", 3000000000u}}));
  // Whole objects are compared, so the seed must be absent here: it goes with the saved game and
  // not with the settings.
  EXPECT_EQ(nlohmann::json::parse(readText(dir / "docs" / "settings.json")),
            (nlohmann::json{{"mode", "hidden"}, {"detectives", "strong"}}));
}

}  // namespace
