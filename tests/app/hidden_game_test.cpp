// A whole game with one device passed round (Hidden Jack), through the app
// binary headless, in two runs: night 1 to the middle of a detectives' turn,
// then the app started anew and the game resumed to the arrest and replayed;
// and a twin of the first run whose Jack hid elsewhere.
// The scripts are tests/e2e/hidden_game_*.txt, written by
// tools/e2e/plan_hidden_game.py; their dumps are named after the moment they show.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/game_history.h"
#include "support/e2e_run.h"

namespace nt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::findObject;
using testing::readJson;

struct HiddenGame : ::testing::Test {
  static inline fs::path dir;
  static inline fs::path twinDir;
  static inline testing::AppRun first, second, twin;
  static inline std::optional<game::GameHistory> savedAtQuit;
  static void SetUpTestSuite() {
    dir = testing::freshDir("hiddengame");
    first = testing::playScript(dir, "hidden_game_part1.txt", "--events " + (dir / "events1.jsonl").string());
    savedAtQuit = testing::loadHistory(dir / "docs" / "resume_1.3.0.json");
    second = testing::playScript(dir, "hidden_game_part2.txt", "--events " + (dir / "events2.jsonl").string());
    twinDir = testing::freshDir("hiddengame-twin");
    twin = testing::playScript(twinDir, "hidden_game_twin_part1.txt");
  }
  static json dump(const std::string& name) { return readJson(dir / "out" / (name + ".json")); }
};

std::string tail(const std::string& s) { return s.substr(s.size() > 3000 ? s.size() - 3000 : 0); }

// The search answers of a stretch of events, in order, as "answer spot".
std::vector<std::string> answers(const std::vector<json>& events, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < std::min(to, events.size()); ++i)
    if (events[i]["event"] == "searchAnswer")
      out.push_back(events[i]["answer"].get<std::string>() + " " + std::to_string(events[i]["spot"].get<int>()));
  return out;
}

// The first event of that name (and those fields), or the end.
std::size_t indexOf(const std::vector<json>& events, const std::string& name, const json& fields = json::object()) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i]["event"] != name) continue;
    bool match = true;
    for (auto it = fields.begin(); it != fields.end(); ++it) match &= events[i].value(it.key(), json()) == it.value();
    if (match) return i;
  }
  return events.size();
}

}  // namespace

TEST_F(HiddenGame, EveryRunPlaysWithoutAnError) {
  ASSERT_EQ(first.status, 0) << tail(first.output);
  ASSERT_EQ(second.status, 0) << tail(second.output);
  ASSERT_EQ(twin.status, 0) << tail(twin.output);
}

// The twin game's Jack hides elsewhere and steps first elsewhere, under the
// same public facts: whatever the detectives saw and could tap is the same,
// pixel for pixel, while Jack's own view shows the difference.
TEST_F(HiddenGame, ATwinWhoseJackHidElsewhereLooksTheSameToTheDetectives) {
  auto objects = [](const fs::path& d, const std::string& name) {
    json j = readJson(d / "out" / (name + ".json"));
    j.erase("frame");
    j.erase("time");
    return j;
  };
  for (const char* seen : {"start_cover", "placing_cover", "placing_stray_tap", "placed", "move3_cover", "undo_cover",
                           "searched_empty", "searched_crime", "before_quit"})
    EXPECT_EQ(objects(dir, seen), objects(twinDir, seen)) << seen;
  for (const char* shot : {"jack_cover.png", "detectives_cover.png", "undo_cover.png", "searched_empty.png",
                           "before_quit.png"}) {
    const std::string a = testing::readText(dir / "out" / shot), b = testing::readText(twinDir / "out" / shot);
    EXPECT_FALSE(a.empty()) << shot;
    EXPECT_TRUE(a == b) << shot << " differs between the twins";
  }
  for (const char* jacks : {"move3_jack", "undo_jack"})
    EXPECT_NE(objects(dir, jacks), objects(twinDir, jacks)) << jacks << ": Jack's own view shows where he is";
  EXPECT_NE(testing::readText(dir / "out" / "move3_jack.png"), testing::readText(twinDir / "out" / "move3_jack.png"));
}

// Every moment the scripts looked: whose cover lies over the board, and what
// of Jack takes taps. Jack's marker is drawn (and tappable) only on his own
// turn with his cover lifted, at the game's end and in the replay.
TEST_F(HiddenGame, EachSideSeesItsOwnTurnAndTheCoverComesAtEveryHandOver) {
  struct Moment {
    const char* dump;
    json mode;
    json cover;
    bool jackShown;
    std::vector<const char*> takesTaps;
    std::vector<const char*> takesNoTaps;
  };
  const json hidden = "hidden", none = nullptr;
  const std::vector<Moment> moments = {
      {"mode_choice", none, none, false, {"mode.hidden", "mode.open"}, {}},
      {"start_cover", hidden, "jack", false, {"cover.hold", "cover.backdrop"}, {"cover.continue"}},
      {"start_quick_tap", hidden, "jack", false, {"cover.hold"}, {}},  // a quick tap lifts nothing
      {"start_jack", hidden, none, false, {"jack:60"}, {"cover.hold", "cover.backdrop"}},
      {"placing_cover", hidden, "detectives", false, {"cover.continue", "cover.backdrop"}, {"cover.hold"}},
      {"placing_stray_tap", hidden, "detectives", false, {"cover.continue"}, {}},  // a tap beside it neither
      {"placed", hidden, none, false, {"marker.detective1", "marker.detective5"}, {"cover.backdrop"}},
      {"move3_cover", hidden, "jack", false, {"cover.hold"}, {}},
      {"move3_jack", hidden, none, true, {}, {"cover.backdrop"}},
      {"undo_cover", hidden, "jack", false, {"cover.hold"}, {}},
      {"undo_jack", hidden, none, true, {}, {"cover.backdrop"}},
      {"searched_empty", hidden, none, false, {}, {"cover.backdrop", "arrest.clue"}},
      {"searched_crime", hidden, none, false, {}, {"cover.backdrop", "arrest.clue"}},
      {"before_quit", hidden, none, false, {}, {"cover.backdrop", "arrest.arrest"}},
      {"catch_up", hidden, "catchUp", false, {"busy.veil", "cover.backdrop"}, {"cover.continue", "cover.hold"}},
      {"resumed_cover", hidden, "detectives", false, {"cover.continue"}, {}},
      {"resumed", hidden, none, false, {"marker.detective1"}, {"cover.backdrop"}},
      {"clue_found", hidden, none, false, {}, {"cover.backdrop"}},
      {"escaped", hidden, none, false, {"wait.kill", "sheet.backdrop"}, {"cover.backdrop"}},
      {"night2_cover", hidden, "jack", false, {"cover.hold"}, {"sheet.backdrop"}},
      {"night2_start", hidden, none, false, {"wait.kill"}, {"cover.backdrop"}},
      {"gameover", hidden, none, true, {"sheet.beginReplay", "sheet.quitToMenu"}, {"cover.backdrop"}},
      {"replay_step", none, none, true, {"hud.forward"}, {"cover.backdrop"}},
      {"replay_end", none, none, true, {"sheet.quitToMenu"}, {"sheet.beginReplay", "cover.backdrop"}},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.dump);
    const json d = dump(m.dump);
    EXPECT_EQ(d["mode"], m.mode);
    EXPECT_EQ(d["cover"], m.cover);
    EXPECT_EQ(findObject(d, "marker.jack") != nullptr, m.jackShown) << "Jack's marker";
    for (const char* name : m.takesTaps) EXPECT_TRUE(findObject(d, name)) << name;
    for (const char* name : m.takesNoTaps) EXPECT_FALSE(findObject(d, name)) << name;
  }
}

TEST_F(HiddenGame, EverySearchIsAnsweredRecordedAndReplayed) {
  // Live: nothing at 10 nor at the crime scene 3 (both marked, the detective
  // searching on), no one at 1, then his first move's clue at 4.
  const std::vector<std::string> live = {"no_clue 10", "no_clue 3", "no_one_here 1", "clue_found 4"};
  const auto events1 = testing::readEvents(dir / "events1.jsonl");
  EXPECT_EQ(answers(events1), std::vector<std::string>(live.begin(), live.begin() + 3));
  const auto events2 = testing::readEvents(dir / "events2.jsonl");
  const std::size_t replay = indexOf(events2, "preloadReplay");
  ASSERT_LT(replay, events2.size()) << "the replay began";
  // The resume lands the first three again (no answer is asked twice), the
  // game goes on to the clue, and the replay plays all four.
  EXPECT_EQ(answers(events2, 0, replay), live);
  EXPECT_EQ(answers(events2, replay), live);

  const auto history = testing::loadHistory(dir / "docs" / "history_1.3.0.json");
  ASSERT_TRUE(history) << "the finished game is kept";
  EXPECT_EQ(history->setup().mode, game::GameMode::Hidden);
  EXPECT_EQ(history->hideout(), 60);
  std::vector<std::pair<game::RecordKind, int>> searches;
  std::optional<game::RoundEnd> how;
  for (const auto& night : history->nights())
    for (const auto& slot : night)
      for (const auto& r : slot) {
        if (r.kind == game::RecordKind::MarkSearched || r.kind == game::RecordKind::FailedArrest ||
            r.kind == game::RecordKind::PlaceClue)
          searches.emplace_back(r.kind, r.action.spot);
        if (r.kind == game::RecordKind::EndGame) how = r.action.how;
      }
  using K = game::RecordKind;
  const std::vector<std::pair<K, int>> expected = {{K::MarkSearched, 10}, {K::MarkSearched, 3}, {K::FailedArrest, 1},
                                                   {K::PlaceClue, 4}};
  EXPECT_EQ(searches, expected);
  EXPECT_EQ(how, game::RoundEnd::Arrested);
}

TEST_F(HiddenGame, TheSearchedMarksLastTheNightAndComeBackWithTheResume) {
  auto marks = [](const std::vector<json>& events, std::size_t to) {
    std::vector<int> on;
    for (std::size_t i = 0; i < std::min(to, events.size()); ++i) {
      if (events[i]["event"] != "markSearched") continue;
      if (events[i]["searched"] == true) on.push_back(events[i]["spot"].get<int>());
      else on.clear();  // the night's end takes them all away
    }
    return on;
  };
  const auto events1 = testing::readEvents(dir / "events1.jsonl");
  EXPECT_EQ(marks(events1, events1.size()), (std::vector<int>{10, 3}));
  const auto events2 = testing::readEvents(dir / "events2.jsonl");
  const std::size_t clue = indexOf(events2, "searchAnswer", {{"answer", "clue_found"}});
  ASSERT_LT(clue, events2.size());
  EXPECT_EQ(marks(events2, clue), (std::vector<int>{10, 3})) << "still there after the resume";
  EXPECT_EQ(marks(events2, indexOf(events2, "preloadReplay")), std::vector<int>{}) << "night 2 began without them";
}

TEST_F(HiddenGame, TheResumeComesBackToTheDetectivesTurnItLeft) {
  ASSERT_TRUE(savedAtQuit) << "saved after every action";
  EXPECT_EQ(savedAtQuit->setup().mode, game::GameMode::Hidden);
  const json before = dump("before_quit"), after = dump("resumed");
  for (const char* piece : {"marker.detective1", "marker.detective2", "marker.detective3", "marker.detective4",
                            "marker.detective5"}) {
    const auto b = testing::onBoard(before, piece), a = testing::onBoard(after, piece);
    EXPECT_NEAR(a.first, b.first, 0.5) << piece;
    EXPECT_NEAR(a.second, b.second, 0.5) << piece;
  }
  // The HUD as it was left: detective 3, who had just tried his arrest, still the one chosen.
  for (const char* button : {"hud.detective1", "hud.detective2", "hud.detective3", "hud.detective4", "hud.detective5",
                             "hud.nextTurn", "hud.undo"}) {
    const json *b = findObject(before, button), *a = findObject(after, button);
    ASSERT_TRUE(a && b) << button;
    EXPECT_EQ((*a)["opacity"], (*b)["opacity"]) << button;
  }
  EXPECT_FALSE(fs::exists(dir / "docs" / "resume_1.3.0.json")) << "the finished game leaves no resume file";
}

}  // namespace nt
