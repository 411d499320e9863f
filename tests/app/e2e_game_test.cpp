// Whole games through the real UI: the app binary, headless, driven by the
// scripts in tests/e2e (written from the board data by tools/e2e/plan_full_game.py).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "backend/headless_renderer.h"
#include "game/board/board_data.h"
#include "game/game_history.h"
#include "support/e2e_run.h"

namespace fs = std::filesystem;
using nlohmann::json;
using nt::testing::findObject;
using nt::testing::loadHistory;
using nt::testing::onBoard;
using nt::testing::playScript;
using nt::testing::readEvents;
using nt::testing::readJson;
using nt::testing::readText;

namespace {

// Counts the events with this name whose fields include the given ones. Extra keys in an event do
// not matter, so {"winner": "jack"} matches whatever else the event carries, and without fields
// the name alone decides. A missing key is tested first, because looking it up in a const json
// object is undefined.
int count(const std::vector<json>& events, const std::string& name, const json& fields = json::object()) {
  int n = 0;
  for (const auto& e : events) {
    if (e["event"] != name) continue;
    bool match = true;
    for (auto it = fields.begin(); it != fields.end(); ++it)
      if (!e.contains(it.key()) || e[it.key()] != it.value()) match = false;
    n += match;
  }
  return n;
}

// Plays the game once, before the first test of the suite, and keeps the folder and the result in
// statics. The tests just read what that run left behind, so they can run in any order but must
// not change those files.
struct FullGame : ::testing::Test {
  static inline fs::path dir;
  static inline nt::testing::AppRun run;
  static void SetUpTestSuite() {
    dir = nt::testing::freshDir("fullgame");
    run = playScript(dir, "full_game.txt", "--events " + (dir / "events.jsonl").string());
  }
};

}  // namespace

TEST_F(FullGame, PlaysToTheEndWithoutAnError) {
  // Shows at most the last 3000 characters of the output, where a failure is likely to be told.
  // The size is compared first because it is unsigned: 500 - 3000 would wrap to a huge number and
  // make substr throw.
  ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
}

TEST_F(FullGame, TheDebugLinesTellTheGame) {
  // Each line is looked for anywhere in the output, so neither order nor number of occurrences is
  // checked. The entries ending in "Spot Tapped " match whichever spot number follows.
  for (const char* line : {"[createWaitOverlay][setWait] Set Wait (4/II)", "[createWaitOverlay][setWait] Set Wait (2/IV)",
                           "[createWaitOverlay][setWait] Kill (2)", "[createMap][jackSpotTap] Spot Tapped ",
                           "[createMap][detective_spotTap] Spot Tapped ", "[createMap][undoToken] Undo Clue",
                           "[controller][validMove] Detective reveal clue", "[controller][validMove] Detective Found clue",
                           "[createhideoutOverlay][buttonHideout] Jack Entered hideout",
                           "[controller][validMove] Detective Arrest Jack",
                           "[createArrestOverlay][buttonArrest] Jack Arrested",
                           "[createUserHud][toggleCurrentPlayer] Set HUD for Detectives",
                           "[createUserHud][setNight] Set Night 2"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line;
}

TEST_F(FullGame, TheEventLogFollowsEveryRuleThatWasPlayed) {
  const auto events = readEvents(dir / "events.jsonl");
  ASSERT_FALSE(events.empty());
  // Compares the whole object, so an extra field in the first event fails too, unlike the counts
  // below.
  EXPECT_EQ(events.front(), json({{"event", "toggleTokens"}, {"enabled", false}}));
  EXPECT_GE(count(events, "setMoveCount", {{"count", 2}}), 1) << "three WAITs start the night at move 2";
  EXPECT_GE(count(events, "updateMoveTrack", {{"token", "carriage"}}), 1);
  EXPECT_GE(count(events, "updateMoveTrack", {{"token", "alley"}}), 1);
  EXPECT_GE(count(events, "updateMoveTrack", {{"spot", ""}}), 1) << "the undone move clears its cell";
  EXPECT_GE(count(events, "placeToken"), 1);
  EXPECT_GE(count(events, "toggleArrestOverlay"), 1);
  // The live game: Jack escapes night 1, the detectives win night 2; the replay repeats both.
  EXPECT_EQ(count(events, "toggleRound", {{"winner", "jack"}}), 2);
  // Each winner is logged twice, once live and once when the replay reaches the same night. A
  // count of 1 would mean the replay stopped early, and 3 that a round was announced again.
  EXPECT_EQ(count(events, "toggleRound", {{"winner", "detective"}}), 2);
  EXPECT_EQ(count(events, "preloadReplay", {{"history", "history"}}), 1);
}

TEST_F(FullGame, TheFinishedGameIsKeptAndTheResumeFileGone) {
  EXPECT_FALSE(fs::exists(dir / "docs" / "resume_1.3.0.json"));
  const auto history = loadHistory(dir / "docs" / "history_1.3.0.json");
  ASSERT_TRUE(history) << "the history file holds the game";
  EXPECT_TRUE(history->hideout());
  // The game ends in night 2, so its closing record must be the last one in that night's slot 6.
  // The emptiness check comes first because back() on an empty slot is undefined.
  const auto& last = history->slot(2, 6);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back().kind, nt::game::RecordKind::EndGame);
}

TEST_F(FullGame, TheMenuOffersTheReplayOnlyOnceAGameHasEnded) {
  const auto before = readJson(dir / "out" / "menu_fresh.json");
  const auto after = readJson(dir / "out" / "menu_after.json");
  EXPECT_TRUE(findObject(before, "newGame"));
  EXPECT_FALSE(findObject(before, "watchReplay")) << "dimmed and inert without a history file";
  EXPECT_TRUE(findObject(after, "watchReplay"));
}

TEST_F(FullGame, TheReplayPlaysTheWholeGameBackToItsEnd) {
  const auto events = readEvents(dir / "events.jsonl");
  // 0 doubles as "not found". That works because the first event in the log is toggleTokens, so a
  // real replay start has a higher index.
  std::size_t replayStart = 0;
  for (std::size_t i = 0; i < events.size(); ++i)
    if (events[i]["event"] == "preloadReplay") replayStart = i;
  ASSERT_GT(replayStart, 0u);
  int redoTaps = 0, rewinds = 0;
  bool gameOver = false;
  for (std::size_t i = replayStart; i < events.size(); ++i) {
    // The comparisons add 0 or 1. In the rewind line "enabled" is looked up just for enableRewind
    // events, since && stops at the name and other events need not have that key.
    redoTaps += events[i]["event"] == "redoTap";
    rewinds += events[i]["event"] == "enableRewind" && events[i]["enabled"] == false;
    gameOver |= events[i]["event"] == "enableOverlay";
  }
  const auto history = loadHistory(dir / "docs" / "history_1.3.0.json");
  ASSERT_TRUE(history);
  int spotTaps = 0;
  for (const auto& night : history->nights())
    for (const auto& slot : night)
      for (const auto& r : slot) spotTaps += r.kind == nt::game::RecordKind::SpotTap;
  // The expected number comes from the saved history and not from a constant, so a changed script
  // needs no edit here. With 40 recorded spot taps the replay must log 41 redoTap events.
  EXPECT_EQ(redoTaps, spotTaps + 1) << "every recorded tap once, and the rewound one again";
  EXPECT_GE(rewinds, 1);
  EXPECT_TRUE(gameOver) << "the replay ends in the game-over view";
  const auto end = readJson(dir / "out" / "replay_end.json");
  EXPECT_TRUE(findObject(end, "sheet.quitToMenu"));
  EXPECT_FALSE(findObject(end, "sheet.beginReplay"));
}

TEST_F(FullGame, ScreensLookAsTheyDid) {
  // Reference pictures, updated only with NT_UPDATE_REFERENCES=1 (never in CI).
  const fs::path refs = fs::path(NT_SOURCE_DIR) / "tests" / "e2e" / "references";
  // The variable is tested for null before a string is made from it, and only the exact value "1"
  // turns updating on. In that mode the pictures are copied over and the comparison is skipped, so
  // the test then says nothing about the looks.
  const bool update = std::getenv("NT_UPDATE_REFERENCES") && std::string(std::getenv("NT_UPDATE_REFERENCES")) == "1";
  for (const char* shot : {"menu.png", "wait.png", "detectives.png", "gameover.png"}) {
    if (update) {
      fs::create_directories(refs);
      fs::copy_file(dir / "out" / shot, refs / shot, fs::copy_options::overwrite_existing);
      continue;
    }
    // Pictures that cannot be compared stop the test with the reason. Otherwise up to 1 percent of
    // a picture may differ before it fails.
    const auto diff = nt::backend::compareImages(dir / "out" / shot, refs / shot, 24);
    ASSERT_TRUE(diff.comparable) << shot << ": " << diff.problem;
    EXPECT_LE(diff.differingFraction, 0.01) << shot << ": " << diff.differingFraction * 100 << "% differs";
  }
}

TEST(ResumedGame, ComesBackToTheSamePosition) {
  // Both runs share this folder: the second is a new process that finds the first one's saved game
  // in docs. Calling freshDir again in between would take that game away.
  const auto dir = nt::testing::freshDir("resume");
  const auto first = playScript(dir, "resume_part1.txt");
  ASSERT_EQ(first.status, 0) << first.output;
  const fs::path resume = dir / "docs" / "resume_1.3.0.json";
  ASSERT_TRUE(fs::exists(resume)) << "saved after every action";
  // Kept from before the second run, so the last check can compare the file's exact text and not
  // just the game it describes.
  const std::string saved = readText(resume);
  const auto history = loadHistory(resume);
  ASSERT_TRUE(history);
  EXPECT_FALSE(history->empty());

  const auto second = playScript(dir, "resume_part2.txt");
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_TRUE(findObject(readJson(dir / "out" / "menu_resumable.json"), "newGame"));
  const auto before = readJson(dir / "out" / "before_quit.json");
  const auto after = readJson(dir / "out" / "after_resume.json");
  for (const char* piece : {"marker.jack", "marker.detective1", "marker.detective2", "marker.detective3",
                            "marker.detective4", "marker.detective5"}) {
    const auto b = onBoard(before, piece), a = onBoard(after, piece);
    EXPECT_NEAR(a.first, b.first, 0.5) << piece;
    EXPECT_NEAR(a.second, b.second, 0.5) << piece;
  }
  EXPECT_EQ(readText(resume), saved) << "playing the night back writes nothing";
}

TEST(ResumedGame, AnUnreadableResumeFileIsAbsentForTheMenuAndKept) {
  const auto dir = nt::testing::freshDir("badresume");
  fs::create_directories(dir / "docs");
  // Two of these break off or are empty, and the last is no JSON. "[[], [], []]" parses well, so
  // it has to be refused for its shape: a saved game holds four nights and the hideout.
  for (const std::string content : {"", "{\"truncated\": [", "[[], [], []]", "not json at all"}) {
    nt::testing::writeFile(dir / "docs" / "resume_1.3.0.json", content);
    nt::testing::writeFile(dir / "docs" / "history_1.3.0.json", content);
    // Without a resume file New Game first asks how the game is played, so the script taps
    // mode.open before it dumps the board. Were a resume offered instead, that tap would not lead
    // to the board and hud.back would be missing.
    nt::testing::writeFile(dir / "menu.txt", "wait 300\ndump " + (dir / "menu.json").string() +
                                                  "\ntap @newGame\nwait 400\ntap @mode.open\nwait 800\ndump " + (dir / "board.json").string() + "\n");
    const auto run = nt::testing::runApp("--headless --documents " + (dir / "docs").string() + " --script " +
                                         (dir / "menu.txt").string());
    ASSERT_EQ(run.status, 0) << content << run.output;
    const auto menu = readJson(dir / "menu.json");
    EXPECT_FALSE(findObject(menu, "watchReplay")) << content;
    // New Game went straight to the board: no resume choice was offered.
    EXPECT_TRUE(findObject(readJson(dir / "board.json"), "hud.back")) << content;
    EXPECT_EQ(readText(dir / "docs" / "resume_1.3.0.json"), content);
    EXPECT_EQ(readText(dir / "docs" / "history_1.3.0.json"), content);
  }
}
