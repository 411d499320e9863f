// Rules where the plain reading of a step would leave the game wrong:
// crossings shared by two detectives, the undo of a crime, the resume file
// kept in step with every change, and the ends of the move track (the
// move-20 end and a carriage taken on move 20).
#include <gtest/gtest.h>

#include "game/support/game_rig.h"
#include "game/support/scripted_game.h"

namespace nt::game::testing {
namespace {

using namespace spots;

// --- crossings shared by two detectives -------------------------------------

TEST(SharedCrossing, StaysBlockedWhenOneOfTwoDetectivesLeavesIt) {
  GameRig rig;
  openNight1(rig, kA, {kCrossing41, kCrossing41, kFar[0], kFar[1], kFar[2]});
  ASSERT_TRUE(blocked(rig, kCrossing41));
  ASSERT_TRUE(jackTo(rig, kB));
  endTurn(rig);

  ASSERT_TRUE(detectiveTo(rig, 1, kNext41));  // detective 2 is still on 41
  EXPECT_TRUE(blocked(rig, kCrossing41));
  EXPECT_TRUE(blocked(rig, kNext41));
  endTurn(rig);
  // 25 is reached from 7 only across crossing 41.
  EXPECT_FALSE(rig.tapJack(kBehind41));

  // Taking the detectives' end of turn and the move back puts detective 1 on
  // 41 again: still blocked, and 22 free.
  undo(rig);
  undo(rig);
  EXPECT_EQ(rig->pieces().detective(1).spot, kCrossing41);
  EXPECT_TRUE(blocked(rig, kCrossing41));
  EXPECT_FALSE(blocked(rig, kNext41));
}

TEST(SharedCrossing, StaysBlockedWhenThePlacementOfTheSecondDetectiveIsUndone) {
  GameRig rig;
  rig.beginGame(kHideout);
  ASSERT_TRUE(jackTo(rig, kB));
  endTurn(rig);
  ASSERT_TRUE(detectiveTo(rig, 1, kCrossing41));
  ASSERT_TRUE(detectiveTo(rig, 2, kCrossing41));
  undo(rig);
  EXPECT_FALSE(rig->pieces().detective(2).inplay);
  EXPECT_EQ(rig->pieces().detective(2).spot, 0);
  EXPECT_TRUE(blocked(rig, kCrossing41)) << "detective 1 still stands there";

  ASSERT_TRUE(detectiveTo(rig, 2, kFar[0]));
  ASSERT_TRUE(detectiveTo(rig, 3, kFar[1]));
  ASSERT_TRUE(detectiveTo(rig, 4, kFar[2]));
  ASSERT_TRUE(detectiveTo(rig, 5, kFar[3]));
  endTurn(rig);
  EXPECT_FALSE(rig.tapJack(kBehind41));
  EXPECT_TRUE(jackTo(rig, kA));  // through crossing 3, free
}

// --- the undo of a crime -----------------------------------------------------

// Plays night 1 and 2 quickly (a crime each, the hideout entered from the
// overlay) and KILLs night 3: Jack to commit the first of two crimes.
void toNight3(GameRig& rig) {
  rig.beginGame(kHideout);
  ASSERT_TRUE(jackTo(rig, 100));
  rig->enterHideout();
  rig.settle();
  rig->start(5);
  rig.settle();
  ASSERT_TRUE(jackTo(rig, 101));
  rig->enterHideout();
  rig.settle();
  rig->start(5);
  rig.settle();
  ASSERT_EQ(rig->night(), 3);
  ASSERT_EQ(rig->crimeTarget(), 2);
}

TEST(CrimeUndo, GivesTheCrimeBackSoNight3StillNeedsTwo) {
  GameRig rig;
  ASSERT_NO_FATAL_FAILURE(toNight3(rig));
  ASSERT_TRUE(jackTo(rig, kA));
  ASSERT_EQ(rig->crimeCount(), 1);
  undo(rig);
  EXPECT_EQ(rig->crimeCount(), 0);
  EXPECT_FALSE(rig.area(kA).token);

  ASSERT_TRUE(jackTo(rig, kB));
  EXPECT_EQ(rig->crimeCount(), 1);
  EXPECT_FALSE(rig->pieces().jack.inplay) << "one crime of two does not bring Jack into play";
  EXPECT_EQ(rig.jack()->alpha, 0.0);
  EXPECT_EQ(rig->pieces().jack.moves, 1);
  EXPECT_TRUE(rig.last("toggleEndTurn")["enabled"].get<bool>());
  EXPECT_EQ(rig->crimeSpots(), (std::vector<int>{100, 101}));  // the earlier nights' only

  // The resumed copy of the night counts the same crimes.
  GameRig copy;
  copy.writeFile(copy.resumeFileName(), rig.readFile(rig.resumeFileName()));
  copy->resumeGame();
  copy->setupBoard();
  ASSERT_TRUE(copy.settle());
  EXPECT_EQ(copy->crimeCount(), 1);
  EXPECT_FALSE(copy->pieces().jack.inplay);
}

TEST(CrimeUndo, OfNight3sFirstCrimeKeepsJackHidden) {
  GameRig rig;
  ASSERT_NO_FATAL_FAILURE(toNight3(rig));
  ASSERT_TRUE(jackTo(rig, kA));
  rig->undo();
  // Through the whole of the undo's fades, not only at their end.
  for (int f = 0; f < 30; ++f) {
    rig.step();
    ASSERT_EQ(rig.jack()->alpha, 0.0) << "frame " << f;
  }
  EXPECT_FALSE(rig->pieces().jack.inplay);
  EXPECT_EQ(rig->pieces().jack.moves, 0);
}

TEST(CrimeUndo, DeselectsATokenChosenAfterTheCrime) {
  struct Case {
    const char* token;
    void (Controller::*choose)();
    const char* event;
  };
  const Case cases[] = {{"carriage", &Controller::toggleCarriage, "toggleCarriage"},
                        {"alley", &Controller::toggleAlley, "toggleAlley"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    GameRig rig;
    rig.beginGame(kHideout);
    ASSERT_TRUE(jackTo(rig, kB));
    (rig.controller().*c.choose)();
    ASSERT_TRUE(rig->carriageActive() || rig->alleyActive());
    undo(rig);
    EXPECT_FALSE(rig->pieces().jack.inplay);
    EXPECT_EQ(rig->carriageActive(), 0);
    EXPECT_FALSE(rig->alleyActive());
    EXPECT_FALSE(rig.last(c.event)["enabled"].get<bool>());
    // The crime again, and the turn can end: no token left stuck.
    ASSERT_TRUE(jackTo(rig, kB));
    EXPECT_TRUE(rig.last("toggleEndTurn")["enabled"].get<bool>());
  }
}

// --- the resume file follows every change -------------------------------------

TEST(ResumeFile, HoldsTheRecordedGameAfterEveryActionAndEveryUndo) {
  GameRig rig;
  openNight1(rig, kA, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
  auto inStep = [&](const std::string& after) {
    EXPECT_EQ(savedJson(rig, rig.resumeFileName()), rig->history().toJson()) << "after " << after;
  };
  inStep("the night's opening");
  ASSERT_TRUE(jackTo(rig, kB));
  inStep("a move");
  endTurn(rig);
  inStep("Jack's end of turn");
  ASSERT_TRUE(detectiveTo(rig, 1, kBeside1));
  inStep("a detective's move");

  const auto before = rig->history();
  undo(rig);
  inStep("the detective's move undone");
  EXPECT_EQ(rig->history().slot(1, 6).size(), before.slot(1, 6).size() - 1);
  undo(rig);
  inStep("the end of turn undone");
  undo(rig);
  inStep("the move undone");
  EXPECT_EQ(kindsIn(rig->history(), 1, 6), (std::vector<std::string>{}));

  // Resuming now does not redo the undone move.
  GameRig copy;
  copy.writeFile(copy.resumeFileName(), rig.readFile(rig.resumeFileName()));
  copy->resumeGame();
  copy->setupBoard();
  ASSERT_TRUE(copy.settle());
  EXPECT_EQ(copy->jackPosition(), kA);
  EXPECT_EQ(copy->moveCount(), 6);
}

TEST(ResumeFile, AHideoutEntryAfterATapOnACrossingReadsBack) {
  // The entry keeps the spot last tapped; a crossing's number runs past the
  // last JackSpot, and the file must still be a game that can be resumed.
  GameRig rig;
  openNight1(rig, kA, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
  ASSERT_TRUE(jackTo(rig, kB));
  EXPECT_FALSE(rig.tapDetective(234));
  rig.settle();
  rig->enterHideout();
  rig.settle();
  const auto saved = GameHistory::fromJson(savedJson(rig, rig.resumeFileName()), 195, 238);
  ASSERT_TRUE(saved.history) << saved.reason;

  GameRig copy;
  copy.writeFile(copy.resumeFileName(), rig.readFile(rig.resumeFileName()));
  copy->resumeGame();
  copy->setupBoard();
  ASSERT_TRUE(copy.settle());
  EXPECT_EQ(copy->loadProblem(), "");
  EXPECT_EQ(copy->night(), 2);
}

TEST(ResumeFile, HoldsTheHideoutEntryAndResumesIntoTheNextNight) {
  GameRig rig;
  openNight1(rig, kA, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
  ASSERT_TRUE(jackTo(rig, kB));
  rig->enterHideout();
  rig.settle();
  const auto saved = GameHistory::fromJson(savedJson(rig, rig.resumeFileName()), 195, 238);
  ASSERT_TRUE(saved.history) << saved.reason;
  EXPECT_EQ(kindsIn(*saved.history, 1, 6), (std::vector<std::string>{"spot_tap", "enter_hideout"}));

  GameRig copy;
  copy.writeFile(copy.resumeFileName(), rig.readFile(rig.resumeFileName()));
  copy->resumeGame();
  copy->setupBoard();
  ASSERT_TRUE(copy.settle());
  EXPECT_EQ(copy->night(), 2);
  EXPECT_TRUE(copy.waitOverlayShown());
  EXPECT_FALSE(copy->resuming());
}

// --- the ends of the move track -----------------------------------------------

TEST(MoveTrackEnd, EndsTheGameAsEndGameDoes) {
  GameRig rig;
  std::vector<RoundEnd> ends;
  const Connection watchEnds = rig->on<ToggleRound>([&](const ToggleRound& e) { ends.push_back(e.how); });
  openNight1(rig, kA, {kFar[0], kFar[1], kFar[2], kFar[3], 235}, 1);
  ASSERT_TRUE(shuttleTo(rig, 20));
  ASSERT_TRUE(jackTo(rig, rig->jackPosition() == kA ? kB : kA));
  endTurn(rig);

  EXPECT_EQ(rig.last("toggleRound"), (nlohmann::json{{"winner", "detective"}}));
  EXPECT_EQ(ends, std::vector<RoundEnd>{RoundEnd::OutOfMoves});
  EXPECT_EQ(rig.count("enableOverlay"), 1);
  EXPECT_EQ(kindsIn(rig->history(), 1, 20), (std::vector<std::string>{"spot_tap", "toggleCurrentPlayer", "endgame"}));
  EXPECT_FALSE(rig.hasFile(rig.resumeFileName())) << "a finished game is not offered for resuming";
  ASSERT_TRUE(rig.hasFile(rig.historyFileName()));
  EXPECT_EQ(savedJson(rig, rig.historyFileName()), rig->history().toJson());

  // The finished game stays as saved.
  const int position = rig->jackPosition();
  undo(rig);
  EXPECT_EQ(rig->jackPosition(), position);
  EXPECT_FALSE(rig.hasFile(rig.resumeFileName()));

  // Its replay plays to the same end.
  GameRig watch;
  ASSERT_TRUE(watchTheReplayOf(rig, watch));
  EXPECT_EQ(watch.count("enableOverlay"), 1);
  EXPECT_EQ(watch->jackPosition(), position);
  EXPECT_EQ(watch->moveCount(), 20);
}

TEST(MoveTrackEnd, ACarriageOnMove20StaysInTheLastSlot) {
  GameRig rig;
  openNight1(rig, kA, {kFar[0], kFar[1], kFar[2], kFar[3], 235}, 1);
  ASSERT_TRUE(shuttleTo(rig, 20));
  ASSERT_EQ(rig->jackPosition(), kA);  // 18 moves there and back since the crime
  rig.clearEvents();
  rig->toggleCarriage();
  ASSERT_TRUE(jackTo(rig, kB));
  ASSERT_TRUE(jackTo(rig, kC));
  EXPECT_EQ(rig->moveCount(), 21);
  EXPECT_EQ(rig.count("setMoveCount"), 0) << "there is no move 21 on the track";
  EXPECT_EQ(kindsIn(rig->history(), 1, 20), (std::vector<std::string>{"spot_tap", "spot_tap"}));
  for (const auto& r : rig->history().slot(1, 20)) EXPECT_EQ(r.action.moveCount, 20);
  const auto file = savedJson(rig, rig.resumeFileName());
  ASSERT_TRUE(file.is_array());
  EXPECT_EQ(file[0].size(), 20u);

  // A resume of this save comes back to move 21 with Jack on 6.
  GameRig copy;
  copy.writeFile(copy.resumeFileName(), rig.readFile(rig.resumeFileName()));
  copy->resumeGame();
  copy->setupBoard();
  ASSERT_TRUE(copy.settle());
  EXPECT_EQ(copy->moveCount(), 21);
  EXPECT_EQ(copy->jackPosition(), kC);
  EXPECT_EQ(copy->carriageCount(), rig->carriageCount());

  endTurn(rig);
  EXPECT_EQ(kindsIn(rig->history(), 1, 20),
            (std::vector<std::string>{"spot_tap", "spot_tap", "toggleCurrentPlayer", "endgame"}));
  ASSERT_TRUE(rig.hasFile(rig.historyFileName()));

  // The replay plays slot 20 once: each recorded tap exactly once.
  GameRig watch;
  ASSERT_TRUE(watchTheReplayOf(rig, watch));
  EXPECT_EQ(watch.count("redoTap"), countRecords(rig->history(), RecordKind::SpotTap));
  EXPECT_EQ(watch->jackPosition(), kC);
  EXPECT_EQ(watch->moveCount(), 21);
  EXPECT_EQ(watch.count("enableOverlay"), 1);
}

}  // namespace
}  // namespace nt::game::testing
