// The settings file: what each text gives, the defaults with a reason for
// one that cannot be used, and the aid's choice written only when it is on,
// so a file of the mode alone stays as it was.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "pages/game_settings.h"
#include "pages/pages_app.h"

namespace nt::pages {
namespace {

class Settings : public ::testing::Test {
 protected:
  Settings() : dir_(freshDir()), files_(NT_TEST_RESOURCES, dir_), store_(files_) {}
  ~Settings() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  void write(const std::string& text) { std::ofstream(dir_ / kSettingsFileName, std::ios::binary) << text; }
  std::string read() const {
    std::ifstream in(dir_ / kSettingsFileName, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
  Files files_;
  JsonStore store_;
};

TEST_F(Settings, EachTextGivesItsChoicesOrTheDefaultsWithAReason) {
  struct Case {
    const char* text;
    game::GameMode mode;
    bool aid;
    bool problem;
  };
  const Case cases[] = {
      {R"({"mode":"hidden"})", game::GameMode::Hidden, false, false},
      {R"({"mode":"hidden","possibleAid":true})", game::GameMode::Hidden, true, false},
      {R"({"mode":"open","possibleAid":false})", game::GameMode::Open, false, false},
      {R"({"possibleAid":true})", game::GameMode::Open, true, false},
      // A hand-edited value is not guessed at: the defaults, and why.
      {R"({"mode":"hidden","possibleAid":"yes"})", game::GameMode::Open, false, true},
      {R"({"mode":"hidden","possibleAid":1})", game::GameMode::Open, false, true},
      {R"({"mode":"sideways","possibleAid":true})", game::GameMode::Open, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write(c.text);
    const LoadedSettings loaded = loadGameSettings(store_);
    EXPECT_EQ(loaded.settings.mode, c.mode);
    EXPECT_EQ(loaded.settings.possibleAid, c.aid);
    EXPECT_EQ(!loaded.problem.empty(), c.problem) << loaded.problem;
    // A file that cannot be used is left as it is.
    EXPECT_EQ(read(), c.text);
  }
}

TEST_F(Settings, TheAidIsWrittenOnlyWhenOnAndReadsBack) {
  ASSERT_TRUE(saveGameSettings(store_, {game::GameMode::Hidden, false}));
  const std::string modeOnly = read();
  EXPECT_EQ(modeOnly.find("possibleAid"), std::string::npos) << modeOnly;
  ASSERT_TRUE(saveGameSettings(store_, {game::GameMode::Hidden, true}));
  const LoadedSettings loaded = loadGameSettings(store_);
  EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
  EXPECT_EQ(loaded.settings.mode, game::GameMode::Hidden);
  EXPECT_TRUE(loaded.settings.possibleAid);
  ASSERT_TRUE(saveGameSettings(store_, {game::GameMode::Hidden, false}));
  EXPECT_EQ(read(), modeOnly);
}

TEST_F(Settings, WhoPlayedEachSideReadsBackAndAFileWithoutItIsPeopleOnBoth) {
  using game::players::Level;
  struct Case {
    const char* text;
    game::Seats seats;
    bool problem;
  };
  const Case cases[] = {
      {R"({"mode":"hidden"})", {}, false},
      {R"({"mode":"open","possibleAid":true})", {}, false},
      {R"({"mode":"hidden","jack":"strong"})", {Level::Strong, std::nullopt}, false},
      {R"({"mode":"hidden","detectives":"greedy"})", {std::nullopt, Level::Greedy}, false},
      // What New Game never writes is not guessed at: people on both sides, and why.
      {R"({"mode":"hidden","jack":"strong","detectives":"greedy"})", {}, true},
      {R"({"mode":"open","jack":"greedy"})", {}, true},
      {R"({"mode":"hidden","jack":"clever"})", {}, true},
      {R"({"mode":"hidden","detectives":2})", {}, true},
      {R"({"mode":"hidden","jack":null})", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write(c.text);
    const LoadedSettings loaded = loadGameSettings(store_);
    EXPECT_EQ(loaded.settings.seats, c.seats);
    EXPECT_EQ(!loaded.problem.empty(), c.problem) << loaded.problem;
    if (c.problem) {
      EXPECT_EQ(loaded.settings.mode, game::GameMode::Open) << "the defaults, not half a file";
    }
    EXPECT_EQ(read(), c.text);
  }

  for (const game::Seats& seats : {game::Seats{Level::Greedy, std::nullopt}, game::Seats{std::nullopt, Level::Strong}}) {
    ASSERT_TRUE(saveGameSettings(store_, {game::GameMode::Hidden, false, seats}));
    const LoadedSettings loaded = loadGameSettings(store_);
    EXPECT_TRUE(loaded.problem.empty()) << loaded.problem;
    EXPECT_EQ(loaded.settings.seats, seats);
  }
  // People on both sides write the file as it was before the seats existed.
  ASSERT_TRUE(saveGameSettings(store_, {game::GameMode::Open, false, {}}));
  EXPECT_EQ(read(), R"({"mode":"open"})");
}

}  // namespace
}  // namespace nt::pages
