// Whole games through the app binary compared byte for byte with recorded
// runs: the --events log, the debug lines and every saved file. Any change to
// what the game sends, prints or saves shows up here, line by line.
//
// To re-record after a change that is meant to alter them (and only then):
//   NT_RECORD_GAMES=1 build/tests/test_app --gtest_filter='RecordedGame*'
// then review `git diff tests/e2e/recorded` before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "support/run_app.h"

namespace fs = std::filesystem;
using nt::testing::readText;

namespace {

struct Recording {
  const char* name;
  std::vector<const char*> scripts;  // played one after another in the same folder
};

void PrintTo(const Recording& r, std::ostream* os) { *os << r.name; }

const Recording kRecordings[] = {
    {"full_game", {"full_game.txt"}},
    {"resume", {"resume_part1.txt", "resume_part2.txt"}},
};

bool recording() {
  const char* v = std::getenv("NT_RECORD_GAMES");
  return v && std::string(v) == "1";
}

fs::path recordedDir() { return fs::path(NT_SOURCE_DIR) / "tests" / "e2e" / "recorded"; }

// Where two texts first part, as "line N: <expected> / <actual>".
std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    const bool he = static_cast<bool>(std::getline(e, le)), ha = static_cast<bool>(std::getline(a, la));
    if (!he && !ha) return "same lines, different line ends";
    if (!he || !ha || le != la)
      return "line " + std::to_string(line) + ":\n  recorded: " + (he ? le : "<end>") + "\n  now:      " +
             (ha ? la : "<end>");
  }
}

void matchOrRecord(const fs::path& recorded, const std::string& actual) {
  if (recording()) {
    fs::create_directories(recorded.parent_path());
    nt::testing::writeFile(recorded, actual);
    return;
  }
  ASSERT_TRUE(fs::exists(recorded)) << recorded << " was never recorded";
  const std::string expected = readText(recorded);
  EXPECT_TRUE(expected == actual) << recorded.filename() << " differs at " << firstDifference(expected, actual);
}

std::set<std::string> filesIn(const fs::path& dir) {
  std::set<std::string> names;
  if (fs::exists(dir))
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

class RecordedGame : public ::testing::TestWithParam<Recording> {};

}  // namespace

TEST_P(RecordedGame, SendsPrintsAndSavesExactlyWhatWasRecorded) {
  const Recording& r = GetParam();
  const fs::path dir = nt::testing::freshDir(std::string("recorded-") + r.name);
  fs::create_directories(dir / "out");
  for (std::size_t step = 0; step < r.scripts.size(); ++step) {
    SCOPED_TRACE(r.scripts[step]);
    const std::string prefix = std::string(r.name) + "." + std::to_string(step + 1) + ".";
    if (recording()) {  // a file the game no longer saves must not stay recorded
      for (const auto& name : filesIn(recordedDir()))
        if (name.rfind(prefix, 0) == 0) fs::remove(recordedDir() / name);
    }
    const fs::path events = dir / (prefix + "events.jsonl");
    const auto run = nt::testing::runApp("--headless --debug --documents " + (dir / "docs").string() + " --script " +
                                             (fs::path(NT_SOURCE_DIR) / "tests" / "e2e" / r.scripts[step]).string() +
                                             " --events " + events.string(),
                                         "cd " + dir.string() + " &&");
    ASSERT_EQ(run.status, 0) << run.output;
    matchOrRecord(recordedDir() / (prefix + "events.jsonl"), readText(events));
    matchOrRecord(recordedDir() / (prefix + "debug.txt"), run.output);

    // The saved files: the same names, each with the same bytes.
    std::set<std::string> expected;
    for (const auto& name : filesIn(recordedDir()))
      if (name.rfind(prefix + "docs.", 0) == 0) expected.insert(name.substr(prefix.size() + 5));
    const auto saved = filesIn(dir / "docs");
    if (!recording()) {
      EXPECT_EQ(saved, expected) << "the saved files after " << r.scripts[step];
    }
    for (const auto& name : saved)
      matchOrRecord(recordedDir() / (prefix + "docs." + name), readText(dir / "docs" / name));
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, RecordedGame, ::testing::ValuesIn(kRecordings),
                         [](const auto& info) { return std::string(info.param.name); });
