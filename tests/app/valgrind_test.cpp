// A whole scripted game (and its replay) in the headless app under
// valgrind's memcheck: no invalid read or write, no use of an uninitialised
// value, no block definitely lost. Possibly-lost and still-reachable blocks
// are left to the system libraries (SDL keeps its threads' storage to exit).
// `make valgrind` runs this test alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/run_app.h"

namespace fs = std::filesystem;
using nt::testing::readText;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif
#else
constexpr bool kSanitizedBuild = false;
#endif

bool valgrindInstalled() { return std::system("valgrind --version > /dev/null 2>&1") == 0; }

// The number after a label of valgrind's summary, -1 when it is missing.
long long figure(const std::string& log, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(log, m, std::regex(pattern))) return -1;
  std::string digits = m[1].str();
  digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
  return std::stoll(digits);
}

}  // namespace

TEST(Valgrind, AWholeScriptedGameHasNoMemoryErrorsAndNoDefiniteLeaks) {
  if (kSanitizedBuild) GTEST_SKIP() << "valgrind cannot run a build made with AddressSanitizer";
  if (!valgrindInstalled()) GTEST_SKIP() << "valgrind is not installed (tools/install-deps.sh installs it)";

  const auto dir = nt::testing::freshDir("valgrind");
  fs::create_directories(dir / "out");
  const fs::path log = dir / "memcheck.log";
  const std::string script = (fs::path(NT_SOURCE_DIR) / "tests" / "e2e" / "full_game.txt").string();
  const auto run = nt::testing::runApp(
      "--headless --documents docs --script " + script,
      "cd " + dir.string() + " && valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite "
      "--log-file=" + log.string());
  const std::string report = readText(log);
  ASSERT_FALSE(report.empty()) << run.output;

  const long long errors = figure(report, R"(ERROR SUMMARY: ([\d,]+) errors)");
  const long long definite = figure(report, R"(definitely lost: ([\d,]+) bytes)");
  const long long possible = figure(report, R"(possibly lost: ([\d,]+) bytes)");
  const long long allocs = figure(report, R"(total heap usage: ([\d,]+) allocs)");
  std::printf("memcheck: %lld errors, %lld bytes definitely lost, %lld bytes possibly lost, %lld allocations\n",
              errors, definite, possible, allocs);

  EXPECT_EQ(run.status, 0) << "the game played to its end without a memory error\n" << run.output << report;
  EXPECT_EQ(errors, 0) << report;
  EXPECT_TRUE(definite == 0 || definite == -1) << report;  // no leak at all prints no leak summary
  EXPECT_GT(allocs, 10000) << "the game was really played";
  EXPECT_TRUE(fs::exists(dir / "docs" / "history_1.3.0.json")) << "the game reached its end";
  fs::remove_all(dir);
}
