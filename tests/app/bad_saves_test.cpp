// Saved files the app did not write, or that were damaged on disk, met
// through the app binary: the menu treats each as absent (New Game goes
// straight to the board without offering a resume; Watch Replay stays
// inert), the app ends normally, and the file is left on disk byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/run_app.h"

namespace fs = std::filesystem;
using nt::testing::readText;
using nlohmann::json;

namespace {

constexpr const char* kResume = "resume_1.3.0.json";
constexpr const char* kHistory = "history_1.3.0.json";

json action(int spot, const char* side, int night, int move) {
  return {{"spot", spot},          {"current_player", side},          {"active_detective", false},
          {"night_count", night},  {"move_count", move},              {"token", side},
          {"carriage_token_inplay", false}, {"alley_token_inplay", false}};
}

// A game as the app saves it: hideout 60, the crime on 3 at move 5 of night 1,
// then Jack's turn ended.
json validGame() {
  json nights = json::array();
  for (int n = 0; n < 4; ++n) {
    json night = json::array();
    for (int s = 0; s < 20; ++s) night.push_back(json::array());
    nights.push_back(night);
  }
  nights[0][4].push_back({{"target", "spot_tap"}, {"action", action(3, "jack", 1, 5)}});
  nights[0][4].push_back({{"target", "toggleCurrentPlayer"},
                          {"action",
                           {{"current_player", "jack"}, {"active_detective", false}, {"night_count", 1},
                            {"move_count", 5}}}});
  nights.push_back(60);
  return nights;
}

json& firstRecord(json& game) { return game[0][4][0]; }

// The detectives' clue on Jack's spot 3 after his turn, as the app records it,
// with the spot it names set to `spot`.
void addClue(json& game, int spot) {
  json clue = action(spot, "detective", 1, 5);
  clue["active_detective"] = 1;
  clue["token"] = "jack";
  clue.erase("carriage_token_inplay");
  clue.erase("alley_token_inplay");
  game[0][4].push_back({{"target", "place_clue"}, {"action", clue}});
}

std::string edited(const std::function<void(json&)>& edit) {
  json game = validGame();
  edit(game);
  return game.dump();
}

struct BadFile {
  const char* name;
  std::string text;
};

std::vector<BadFile> badFiles() {
  const std::string valid = validGame().dump();
  return {
      {"Empty", ""},
      {"Truncated", valid.substr(0, valid.size() / 2)},
      {"CutBeforeTheLastBracket", valid.substr(0, valid.size() - 1)},
      {"NotJson", "this is not a saved game\n"},
      {"BinaryNoise", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"AnObject", R"({"nights": [], "hideout": 60})"},
      {"FourNightsWithoutTheHideout", edited([](json& g) { g.erase(g.size() - 1); })},
      {"ThreeNightsAndTheHideout", edited([](json& g) { g.erase(3); })},
      {"NineteenSlots", edited([](json& g) { g[1].erase(19); })},
      {"ASlotThatIsNotAList", edited([](json& g) { g[0][7] = json::object(); })},
      {"ARecordWithoutAction", edited([](json& g) { firstRecord(g).erase("action"); })},
      {"AnUnknownRecordKind", edited([](json& g) { firstRecord(g)["target"] = "teleport"; })},
      {"AHideoutThatIsNotASpotNumber", edited([](json& g) { g[4] = "sixty"; })},
      {"AHideoutOfZero", edited([](json& g) { g[4] = 0; })},
      {"AHideoutBeyondTheBoard", edited([](json& g) { g[4] = 196; })},
      {"AHideoutThatWrapsToASpot", edited([](json& g) { g[4] = 4294967356LL; })},  // 2^32 + 60
      {"ASpotOutOfRange", edited([](json& g) { firstRecord(g)["action"]["spot"] = 196; })},
      {"ASpotOfZero", edited([](json& g) { firstRecord(g)["action"]["spot"] = 0; })},
      {"ANegativeSpot", edited([](json& g) { firstRecord(g)["action"]["spot"] = -3; })},
      {"AClueBeyondTheBoard", edited([](json& g) { addClue(g, 196); })},
      {"AClueOnSpotZero", edited([](json& g) { addClue(g, 0); })},
      {"AClueOnANegativeSpot", edited([](json& g) { addClue(g, -3); })},
      {"ASpotThatWrapsToASpot", edited([](json& g) { firstRecord(g)["action"]["spot"] = 4294967299LL; })},
      {"AStringWhereANumberBelongs", edited([](json& g) { firstRecord(g)["action"]["move_count"] = "5"; })},
      {"AFractionalSpot", edited([](json& g) { firstRecord(g)["action"]["spot"] = 3.5; })},
      {"ARecordFiledUnderAnotherNight", edited([](json& g) { firstRecord(g)["action"]["night_count"] = 2; })},
  };
}

struct Case {
  std::string name;
  std::string text;
  const char* file;  // which of the two saved files holds it
  bool valid;        // the control: a file the app wrote itself
};

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const char* file : {kResume, kHistory}) {
    const std::string prefix = std::string(file) == kResume ? "Resume" : "History";
    out.push_back({prefix + "AsTheAppWritesIt", validGame().dump(), file, true});
    // So that a clue row is refused for its spot alone.
    out.push_back({prefix + "WithAClueAsTheAppWritesIt", edited([](json& g) { addClue(g, 3); }), file, true});
    for (const auto& bad : badFiles()) out.push_back({prefix + bad.name, bad.text, file, false});
  }
  return out;
}

// Shown by its name in test output, not as bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

bool shows(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return true;
  return false;
}

class BadSavedFile : public ::testing::TestWithParam<Case> {};

TEST_P(BadSavedFile, IsAbsentForTheMenuAndKeptAsItWas) {
  const Case& c = GetParam();
  const auto dir = nt::testing::freshDir("badsave-" + c.name);
  fs::create_directories(dir / "docs");
  const fs::path file = dir / "docs" / c.file;
  nt::testing::writeFile(file, c.text);
  nt::testing::writeFile(dir / "menu.txt", "wait 300\ndump " + (dir / "menu.json").string() +
                                               "\ntap @newGame\nwait 800\ndump " + (dir / "next.json").string() +
                                               "\nquit\n");

  const auto run = nt::testing::runApp("--headless --documents " + (dir / "docs").string() + " --script " +
                                       (dir / "menu.txt").string());
  ASSERT_EQ(run.status, 0) << run.output;
  const json menu = json::parse(readText(dir / "menu.json"));
  const json next = json::parse(readText(dir / "next.json"));

  if (std::string(c.file) == kResume) {
    // With a game to resume, New Game offers it; without one it asks how a new game is played.
    EXPECT_EQ(shows(next, "resume.resumeGame"), c.valid);
    EXPECT_EQ(shows(next, "mode.open"), !c.valid);
  } else {
    EXPECT_EQ(shows(menu, "watchReplay"), c.valid) << "Watch Replay takes taps only for a usable replay";
    EXPECT_TRUE(shows(next, "mode.open")) << "no resume file: New Game asks how the new game is played";
  }
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(readText(file), c.text) << "the file is left on disk as it was";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "docs"), fs::directory_iterator()), 1)
      << "and nothing else is written";
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSavedFile, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
