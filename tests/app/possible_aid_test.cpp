// The detectives' "where could Jack be?" aid through the real app, headless:
// off by default; hud.possible there to tap on the detectives' turn of Hidden
// Jack only; a tap shades the possible spots (the dump lists them) and is
// remembered in the settings file, so the next game starts with it on; on
// Jack's turn nothing of it shows.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_app.h"

namespace nt {
namespace {

namespace fs = std::filesystem;

// Night 1 of Hidden Jack up to the detectives' first turn: the hideout on
// 150, the crime on 7.
std::string toTheDetectives(const std::string& mode = "mode.hidden") {
  const bool hidden = mode == "mode.hidden";
  std::string s = "wait 500\ntap @newGame\nwait 400\ntap @" + mode + "\nwait 800\n";
  if (hidden) s += "hold @cover.hold 600\nwait 200\n";
  s += "reveal @jack:150\ntap @jack:150\nwait 800\ntap @wait.kill\nwait 400\nreveal @jack:7\ntap @jack:7\nwait 1600\n";
  s += "dump jack.json\ntap @hud.nextTurn\nwait 600\n";
  if (hidden) s += "tap @cover.continue\nwait 200\n";
  return s;
}

struct AidRun {
  fs::path dir;
  nlohmann::json dump(const std::string& name) const { return nlohmann::json::parse(testing::readText(dir / name)); }
  bool offers(const std::string& name) const {
    const nlohmann::json d = dump(name);
    for (const auto& o : d["objects"])
      if (o["name"] == "hud.possible") return true;
    return false;
  }
};

AidRun play(const std::string& name, const std::string& script, const std::string& settings = "") {
  AidRun run{testing::freshDir("aid-" + name)};
  fs::create_directories(run.dir / "docs");
  if (!settings.empty()) testing::writeFile(run.dir / "docs" / "settings.json", settings);
  testing::writeFile(run.dir / "s.txt", script + "quit\n");
  const auto r = testing::runApp("--headless --documents " + (run.dir / "docs").string() + " --resources " +
                                 NT_TEST_RESOURCES + " --script " + (run.dir / "s.txt").string() + " > /dev/null",
                                 "cd " + run.dir.string() + " &&");
  EXPECT_EQ(r.status, 0) << r.output;
  return run;
}

TEST(PossibleAid, OffByDefaultATapShadesWhereJackCouldBeAndTheChoiceIsKept) {
  const AidRun run = play("toggle", toTheDetectives() + "dump off.json\ntap @hud.possible\nwait 300\ndump on.json\n"
                                                     "tap @hud.possible\nwait 300\ndump offAgain.json\n"
                                                     "tap @hud.possible\nwait 300\n");
  EXPECT_FALSE(run.offers("jack.json")) << "not on Jack's turn";
  EXPECT_FALSE(run.dump("jack.json").contains("possibleLocations"));
  ASSERT_TRUE(run.offers("off.json"));
  EXPECT_FALSE(run.dump("off.json").contains("possibleLocations")) << "off by default";
  // Right after the crime, the crime scene is all he can be on; every spot can still be his hideout.
  const auto on = run.dump("on.json");
  EXPECT_EQ(on["possibleLocations"], nlohmann::json::array({7}));
  EXPECT_EQ(on["possibleHideouts"].size(), 195u);
  EXPECT_FALSE(on.contains("jackPosition")) << "his true position only in the replay";
  EXPECT_FALSE(run.dump("offAgain.json").contains("possibleLocations"));
  const auto settings = nlohmann::json::parse(testing::readText(run.dir / "docs" / "settings.json"));
  EXPECT_EQ(settings, (nlohmann::json{{"mode", "hidden"}, {"possibleAid", true}}));
  fs::remove_all(run.dir);
}

TEST(PossibleAid, RememberedForTheNextGameAndOnlyInHiddenJack) {
  const std::string chosen = R"({"mode":"hidden","possibleAid":true})";
  const AidRun hidden = play("kept", toTheDetectives() + "dump detectives.json\n", chosen);
  EXPECT_EQ(hidden.dump("detectives.json")["possibleLocations"], nlohmann::json::array({7}));
  EXPECT_FALSE(hidden.dump("jack.json").contains("possibleLocations")) << "nothing of it on Jack's turn";
  // Choosing the mode of a new game keeps the aid's choice.
  const auto settings = nlohmann::json::parse(testing::readText(hidden.dir / "docs" / "settings.json"));
  EXPECT_EQ(settings.value("possibleAid", false), true);
  fs::remove_all(hidden.dir);

  const AidRun open = play("open", toTheDetectives("mode.open") + "dump detectives.json\n", chosen);
  EXPECT_FALSE(open.offers("detectives.json"));
  EXPECT_FALSE(open.dump("detectives.json").contains("possibleLocations"));
  fs::remove_all(open.dir);
}

TEST(PossibleAid, TheReplayShowsAtEveryStepWhatTheDetectivesKnewBesideJacksTruePosition) {
  // The detectives placed, Jack one move on from his crime, the game ended, its replay watched.
  std::string s = toTheDetectives();
  const int crossings[] = {100, 120, 140, 160, 180};
  for (int i = 0; i < 5; ++i)
    s += "tap @hud.detective" + std::to_string(i + 1) + "\nwait 500\nreveal @detective:" + std::to_string(crossings[i]) +
         "\ntap @detective:" + std::to_string(crossings[i]) + "\nwait 1000\n";
  s += "tap @hud.nextTurn\nwait 600\nhold @cover.hold 600\nwait 200\nreveal @jack:26\ntap @jack:26\nwait 3000\n"
       "tap @hud.nextTurn\nwait 600\ntap @cover.continue\nwait 200\ndump live.json\n"
       "tap @hud.quit\nwait 800\ntap @endGame.endGame\nwait 1500\ntap @sheet.quitToMenu\nwait 800\n"
       "tap @watchReplay\nwait 1200\n";
  const int steps = 4;
  for (int k = 1; k <= steps; ++k) s += "tap @hud.forward\nwait 2000\ndump r" + std::to_string(k) + ".json\n";
  s += "tap @hud.play\nwait 20000\ndump end.json\n";
  const AidRun run = play("replay", s);
  EXPECT_FALSE(run.dump("live.json").contains("possibleLocations")) << "the live game had the aid off";
  std::vector<std::string> dumps;
  for (int k = 1; k <= steps; ++k) dumps.push_back("r" + std::to_string(k) + ".json");
  dumps.push_back("end.json");
  for (const auto& name : dumps) {
    SCOPED_TRACE(name);
    const auto d = run.dump(name);
    ASSERT_TRUE(d.contains("possibleLocations") && d.contains("jackPosition"));
    const auto& possible = d["possibleLocations"];
    // The truth is always among what the detectives could know.
    if (d["jackPosition"] != 0) {
      EXPECT_NE(std::find(possible.begin(), possible.end(), d["jackPosition"]), possible.end()) << d["jackPosition"];
    }
  }
  // At the end he has moved once from 7, to 26: several spots fit, 7 itself not (no move stays).
  const auto end = run.dump("end.json");
  EXPECT_EQ(end["jackPosition"], 26);
  EXPECT_GT(end["possibleLocations"].size(), 1u);
  const auto& possible = end["possibleLocations"];
  EXPECT_EQ(std::find(possible.begin(), possible.end(), 7), possible.end());
  fs::remove_all(run.dir);
}

}  // namespace
}  // namespace nt
