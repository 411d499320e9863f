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

}  // namespace
}  // namespace nt::pages
