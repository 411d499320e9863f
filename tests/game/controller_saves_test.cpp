// The two saved-game files: their names, their JSON form byte for byte in
// meaning, and what loading does with a file that cannot be used.
#include <gtest/gtest.h>

#include "game/support/game_rig.h"
#include "game/support/scripted_game.h"

namespace nt::game::testing {
namespace {

using namespace spots;
using nlohmann::json;

// Builds the record a tap on a spot is expected to leave. detective and carriage are json rather
// than int because each holds either a number or false: detective 1 or no detective, origin spot
// or no carriage. The night is fixed at 1, so only records of night 1 can be compared with it.
json spotTap(int spot, const char* player, json detective, int move, const char* token, json carriage = false,
             bool alley = false) {
  // nlohmann::json turns a braced list into an object when each element is a pair that starts with
  // a string; an element of another shape would make the whole list an array.
  return {{"target", "spot_tap"},
          {"action",
           {{"spot", spot},
            {"current_player", player},
            {"active_detective", detective},
            {"night_count", 1},
            {"move_count", move},
            {"token", token},
            {"carriage_token_inplay", carriage},
            {"alley_token_inplay", alley}}}};
}

// Holds the four action keys that the other records share with a tap. It is enough alone for a
// turn change; the tests add spot, token or how to the result for the kinds that carry more.
json common(const char* target, const char* player, json detective, int move) {
  return {{"target", target},
          {"action",
           {{"current_player", player}, {"active_detective", detective}, {"night_count", 1}, {"move_count", move}}}};
}

TEST(SavedGameForm, IsFourNightsOfTwentySlotsOfRecordsThenTheHideout) {
  GameRig rig;
  openNight1(rig, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
  // With the carriage chosen, the next two jackTo calls are one turn: kB to kA, then kA to kC,
  // with no end of turn between them.
  rig->toggleCarriage();
  ASSERT_TRUE(jackTo(rig, kA));
  ASSERT_TRUE(jackTo(rig, kC));
  endTurn(rig);

  const json file = savedJson(rig, rig.resumeFileName());
  ASSERT_TRUE(file.is_array());
  ASSERT_EQ(file.size(), 5u);
  for (int n = 0; n < 4; ++n) {
    ASSERT_TRUE(file[n].is_array()) << n;
    ASSERT_EQ(file[n].size(), 20u) << n;
    for (const auto& slot : file[n]) ASSERT_TRUE(slot.is_array());
  }
  EXPECT_EQ(file[4], json(kHideout));
  // Checked apart from the value because nlohmann::json compares numbers across types: 100 and
  // 100.0 would be equal in the line above.
  EXPECT_TRUE(file[4].is_number_integer());

  // Slot 5: the crime, Jack's end of turn, the five placements, the
  // detectives' end of turn. false is JSON false, never 0 or null.
  const json& slot5 = file[0][4];
  // Slots are indexed from 0 and moves from 1, so move 5 of night 1 is file[0][4]. The count is 1
  // + 1 + 5 + 1 = 8, which leaves the detectives' end of turn at index 7.
  ASSERT_EQ(slot5.size(), 8u);
  EXPECT_EQ(slot5[0], spotTap(kB, "jack", false, 5, "jack"));
  EXPECT_TRUE(slot5[0]["action"]["active_detective"].is_boolean());
  EXPECT_EQ(slot5[1], common("toggleCurrentPlayer", "jack", false, 5));
  EXPECT_EQ(slot5[2], spotTap(kBeside1From, "detective", 1, 5, "detective"));
  EXPECT_EQ(slot5[7], common("toggleCurrentPlayer", "detective", 5, 5));

  // Slot 6: the carriage's two moves, both taken with its origin 7; its
  // second move files what follows into slot 7.
  const json& slot6 = file[0][5];
  ASSERT_EQ(slot6.size(), 2u);
  EXPECT_EQ(slot6[0], spotTap(kA, "jack", false, 6, "jack", kB));
  EXPECT_EQ(slot6[1], spotTap(kC, "jack", false, 6, "jack", kB));
  // The whole slot is compared, not just its first element, so a carriage move filed here by
  // mistake would fail the test too.
  EXPECT_EQ(file[0][6], json::array({common("toggleCurrentPlayer", "jack", false, 7)}));

  // An alley move records true.
  GameRig alley;
  openNight1(alley, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
  alley->toggleAlley();
  ASSERT_TRUE(jackTo(alley, kA));
  EXPECT_EQ(savedJson(alley, alley.resumeFileName())[0][5][0], spotTap(kA, "jack", false, 6, "jack", false, true));
  // The hideout entry names the spot of the last tap.
  alley->enterHideout();
  alley.settle();
  // The alley move does not raise the move count, so the entry is still filed under move 6, right
  // behind the tap. It has a spot but no token key.
  json hide = common("enter_hideout", "jack", false, 6);
  hide["action"]["spot"] = kA;
  EXPECT_EQ(savedJson(alley, alley.resumeFileName())[0][5][1], hide);
}

TEST(SavedGameForm, AClueAndTheEndOfTheGameCarryTheirOwnKeys) {
  GameRig rig;
  ASSERT_TRUE(playToTheDetectivesBesideTheTrail(rig));
  ASSERT_TRUE(detectiveTo(rig, 1, kBeside1));
  // On the detectives' turn a tap on a spot of Jack's trail asks for a clue. It is recorded as
  // place_clue under detective 1, not as a spot_tap.
  rig.tapJack(kA);
  rig.settle();
  rig->endGame();
  rig.settle();
  // endGame removes the resume file, so the finished game has to be read from the history file.
  const json file = savedJson(rig, rig.historyFileName());
  const json& slot7 = file[0][6];
  ASSERT_EQ(slot7.size(), 5u);
  json clue = common("place_clue", "detective", 1, 7);
  clue["action"]["spot"] = kA;
  clue["action"]["token"] = "jack";
  EXPECT_EQ(slot7[3], clue);
  json end = common("endgame", "detective", 1, 7);
  end["action"]["how"] = "ended_by_players";
  EXPECT_EQ(slot7[4], end);
}

TEST(SavedGameFiles, CarryTheVersionInTheirNames) {
  GameRig rig;
  EXPECT_EQ(rig.resumeFileName(), "resume_1.3.0.json");
  EXPECT_EQ(rig.historyFileName(), "history_1.3.0.json");
  rig.beginGame(kHideout);
  ASSERT_TRUE(jackTo(rig, kB));
  EXPECT_TRUE(rig.hasFile("resume_1.3.0.json"));
  EXPECT_FALSE(rig.hasFile("history_1.3.0.json"));
  // No settle follows: both files must have changed places by the time endGame returns.
  rig->endGame();
  EXPECT_FALSE(rig.hasFile("resume_1.3.0.json"));
  EXPECT_TRUE(rig.hasFile("history_1.3.0.json"));
}

TEST(SavedGameFiles, ASaveThatFailsIsSaidAndTriedAgainAtTheNextAction) {
  GameRig rig(realBoard(), /*debug=*/true);
  rig.beginGame(kHideout);
  ASSERT_TRUE(jackTo(rig, kB));
  ASSERT_TRUE(rig.hasFile(rig.resumeFileName()));
  // A folder where the file belongs: no save can replace it.
  const auto path = rig.documents() / rig.resumeFileName();
  // The file has to go first, since create_directory cannot make a folder where a regular file
  // stands.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  endTurn(rig);
  EXPECT_EQ(rig->currentPlayer(), Side::Detective) << "the game goes on";
  const auto& lines = rig.consoleLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    // rfind with position 0 tests for a prefix. The reason that follows it is left out of the
    // comparison.
    return l.rfind("[controller][autosave] Resume file not saved: ", 0) == 0;
  }));

  // remove also deletes an empty folder, which frees the path for the next save.
  std::filesystem::remove(path);
  ASSERT_TRUE(placeDetectives(rig, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]}));
  EXPECT_EQ(savedJson(rig, rig.resumeFileName()), rig->history().toJson())
      << "the next action saves the whole game, the failed save's record with it";
}

// Texts that are not a saved game, each for its own reason.
std::vector<std::pair<const char*, std::string>> unusableFiles() {
  // Index 2, the third night, gets 19 slots and the others 20, so the length of that one night is
  // all that is wrong with this text.
  json shortNight = json::array();
  for (int n = 0; n < 4; ++n) shortNight.push_back(json::array());
  for (int n = 0; n < 4; ++n)
    for (int s = 0; s < (n == 2 ? 19 : 20); ++s) shortNight[n].push_back(json::array());
  shortNight.push_back(kHideout);
  json noKind = shortNight;
  // The copy gets its missing twentieth slot back, so that its only flaw is the record added next,
  // which has an action but no target. Without this the text would be refused for its length and
  // the record never put to the test.
  noKind[2].push_back(json::array());
  noKind[0][4].push_back({{"action", json::object()}});
  return {{"empty", ""},
          {"not JSON", "[[[], "},
          {"an object", "{\"nights\": []}"},
          {"three elements", "[[], [], []]"},
          {"a night of 19 slots", shortNight.dump()},
          {"a record without its kind", noKind.dump()}};
}

// Runs each unusable text through the same resume. The problem must show in loadProblem, not among
// the rig's errors, and the controller must stand as before a hideout is chosen.
TEST(SavedGameFiles, AResumeFileThatCannotBeUsedIsReportedTheBoardLeftFreshAndTheFileKept) {
  for (const auto& [name, text] : unusableFiles()) {
    SCOPED_TRACE(name);
    GameRig rig;
    rig.writeFile(rig.resumeFileName(), text);
    rig->resumeGame();
    rig->setupBoard();
    ASSERT_TRUE(rig.settle());
    EXPECT_NE(rig->loadProblem(), "");
    EXPECT_TRUE(rig.errors().empty());
    EXPECT_FALSE(rig->resuming());
    EXPECT_FALSE(rig.runtime().busy().shown());
    EXPECT_EQ(rig->night(), 0);
    // The last two texts do contain a hideout, so 0 here shows that no part of a refused file is
    // taken over.
    EXPECT_EQ(rig->hideout(), 0);
    EXPECT_EQ(rig.count("setHideout"), 0);
    EXPECT_TRUE(rig.last("toggleHideoutSelect")["enabled"].get<bool>());
    EXPECT_EQ(rig.readFile(rig.resumeFileName()), text) << "nothing the player had is destroyed";
    // A fresh game goes on from here.
    rig.tapJack(kHideout);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig->night(), 1);
  }
}

// Unlike a failed resume, which drops back to a fresh game, a failed replay stays in replay mode
// with nothing to play.
TEST(SavedGameFiles, AHistoryFileThatCannotBeUsedIsReportedAndGivesAnEmptyReplay) {
  for (const auto& [name, text] : unusableFiles()) {
    SCOPED_TRACE(name);
    GameRig rig;
    rig.writeFile(rig.historyFileName(), text);
    rig->loadReplay();
    rig->setupBoard();
    ASSERT_TRUE(rig.settle());
    EXPECT_NE(rig->loadProblem(), "");
    EXPECT_TRUE(rig->replaying());
    EXPECT_EQ(rig.count("setHideout"), 0);
    EXPECT_EQ(rig.count("preloadReplay"), 0);
    // Stepping, playing on and rewinding are each tried on the empty history; none may raise an
    // error, redo a tap or leave night 0.
    rig->replay();
    rig->autoReplay(true);
    ASSERT_TRUE(rig.settle());
    rig->rewind();
    ASSERT_TRUE(rig.settle());
    EXPECT_TRUE(rig.errors().empty());
    EXPECT_EQ(rig->night(), 0);
    EXPECT_EQ(rig.count("redoTap"), 0);
    EXPECT_EQ(rig.readFile(rig.historyFileName()), text);
    EXPECT_FALSE(rig.hasFile(rig.resumeFileName()));
  }
}

// With no file written at all, the outcome is the same as for an unusable one: a problem to
// report, night 0 and no resume left running.
TEST(SavedGameFiles, AMissingFileIsReportedLikeAnUnreadableOne) {
  GameRig rig;
  rig->resumeGame();
  rig->setupBoard();
  ASSERT_TRUE(rig.settle());
  EXPECT_NE(rig->loadProblem(), "");
  EXPECT_EQ(rig->night(), 0);
  EXPECT_FALSE(rig->resuming());
}

}  // namespace
}  // namespace nt::game::testing

namespace nt::game::testing {
namespace {

using namespace spots;

// A player who upgrades mid-game: the files of the version before (named
// with it, and without a set-up) are read while this version's are absent.
TEST(PreviousVersionFiles, AGameResumesAsAnOpenBoardAndItsFileGoesOnceTheNewOneIsWritten) {
  // Hidden mode is what gives this file a sixth element, the set-up, after the four nights and the
  // hideout. Cutting it off leaves the older form of five.
  GameRig played;
  played->setMode(GameMode::Hidden);  // what the file says wins over the board's choice
  played.beginGame(kHideout);
  ASSERT_TRUE(jackTo(played, kB));
  endTurn(played);
  json old = savedJson(played, played.resumeFileName());
  // Must stop the test on failure, because erase throws when the index is past the end of the
  // array.
  ASSERT_EQ(old.size(), 6u);
  old.erase(5);  // as the previous version wrote it

  GameRig rig;
  const std::string previous = rig.runtime().build().previousResumeFileName();
  EXPECT_EQ(previous, "resume_1.2.0.json");
  rig.writeFile(previous, old.dump());
  // Chosen so that the mode check below means something: a file without a set-up has to turn the
  // board back to Open.
  rig->setMode(GameMode::Hidden);
  rig->resumeGame();
  rig->setupBoard();
  ASSERT_TRUE(rig.settle());
  EXPECT_EQ(rig->loadProblem(), "");
  EXPECT_EQ(rig->mode(), GameMode::Open);
  EXPECT_EQ(rig->currentPlayer(), Side::Detective);
  EXPECT_EQ(rig->jackPosition(), kB);
  // Nothing written yet: the old file is all the player has.
  EXPECT_TRUE(rig.hasFile(previous));
  EXPECT_FALSE(rig.hasFile(rig.resumeFileName()));

  // The first action after the resume writes this version's file, and only then does the old one
  // go. The new file has five elements again, as an Open game adds no set-up.
  ASSERT_TRUE(detectiveTo(rig, 1, kFar[0]));
  EXPECT_TRUE(rig.hasFile(rig.resumeFileName()));
  EXPECT_FALSE(rig.hasFile(previous));
  EXPECT_EQ(savedJson(rig, rig.resumeFileName()).size(), 5u);
}

TEST(PreviousVersionFiles, OneThatCannotBeReadStaysAndThisVersionsFileIsPreferred) {
  GameRig rig;
  const std::string previous = rig.runtime().build().previousResumeFileName();
  // This game is begun afresh, not resumed from the old file, so its saves must leave that file
  // alone.
  rig.writeFile(previous, "[not a game");
  rig.beginGame(kHideout);
  ASSERT_TRUE(jackTo(rig, kB));
  ASSERT_TRUE(rig.hasFile(rig.resumeFileName()));
  EXPECT_EQ(rig.readFile(previous), "[not a game");

  // With both there, this version's is the one resumed.
  GameRig copy;
  copy.writeFile(copy.resumeFileName(), rig.readFile(rig.resumeFileName()));
  // The old file is unreadable on purpose: had it been picked, loadProblem would not be empty.
  copy.writeFile(previous, "[not a game");
  copy->resumeGame();
  copy->setupBoard();
  ASSERT_TRUE(copy.settle());
  EXPECT_EQ(copy->loadProblem(), "");
  EXPECT_EQ(copy->jackPosition(), kB);
}

TEST(PreviousVersionFiles, TheReplayReadsThePreviousHistoryFile) {
  GameRig played;
  played.beginGame(kHideout);
  ASSERT_TRUE(jackTo(played, kB));
  played->endGame();
  played.settle();
  json old = savedJson(played, played.historyFileName());
  // The crime was on move 5, so the endgame record is the last in slot index 4. Without its how
  // key it must still load and play.
  old[0][4].back()["action"].erase("how");

  GameRig board;
  const std::string previous = board.runtime().build().previousHistoryFileName();
  EXPECT_EQ(previous, "history_1.2.0.json");
  board.writeFile(previous, old.dump());
  board->loadReplay();
  board->setupBoard();
  ASSERT_TRUE(board.settle());
  EXPECT_EQ(board->loadProblem(), "");
  board->autoReplay(true);
  ASSERT_TRUE(board.settle());
  // The overlay comes up once, which shows that the replay reached the endgame record and played
  // it.
  EXPECT_EQ(board.count("enableOverlay"), 1);
  EXPECT_EQ(board->jackPosition(), kB);
}

}  // namespace
}  // namespace nt::game::testing
