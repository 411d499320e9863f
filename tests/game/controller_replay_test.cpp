// The replay board: the loaded history, steps forward and back over moves
// still running, a rewind over a replayed clue, and the automatic replay's
// scheduling, pause and play.
#include <functional>

#include <gtest/gtest.h>

#include "game/support/game_rig.h"
#include "game/support/game_snapshot.h"
#include "game/support/scripted_game.h"

namespace nt::game::testing {
namespace {

using namespace spots;

// Night 1 as in the resume tests up to the clue on 1 at move 7, then the
// detectives end their turn, Jack goes 7 -> 1 and the game is ended.
void playAndFinish(GameRig& rig) {
  ASSERT_TRUE(playToTheDetectivesBesideTheTrail(rig));
  ASSERT_TRUE(detectiveTo(rig, 1, kBeside1));
  rig.tapJack(kA);  // the clue
  rig.settle();
  endTurn(rig);
  ASSERT_TRUE(jackTo(rig, kC));
  rig->endGame();
  rig.settle();
  ASSERT_TRUE(rig.hasFile(rig.historyFileName()));
}

void watch(GameRig& board, const GameRig& from) {
  board.writeFile(board.historyFileName(), from.readFile(from.historyFileName()));
  board->loadReplay();
  board->setupBoard();
  ASSERT_TRUE(board.settle());
  ASSERT_EQ(board->loadProblem(), "");
}

// Forward steps, each let run to its end, until `stop` holds.
template <class Stop>
void stepUntil(GameRig& board, Stop stop) {
  for (int i = 0; i < 100 && !stop(); ++i) {
    board->replay();
    board.settle();
  }
  ASSERT_TRUE(stop());
}

int recordsOfNight1(const GameHistory& h) {
  int n = 0;
  for (int s = 1; s <= kSlots; ++s) n += static_cast<int>(h.slot(1, s).size());
  return n;
}

class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(playAndFinish(live));
    ASSERT_NO_FATAL_FAILURE(watch(board, live));
  }
  GameRig live;
  GameRig board;
};

TEST_F(Replay, LoadsFourNightsAndAnnouncesTheHideoutTakenOffThem) {
  EXPECT_EQ(board.last("setHideout"), (nlohmann::json{{"hideout", kHideout}}));
  EXPECT_EQ(board->hideout(), kHideout);
  EXPECT_FALSE(board->history().hideout());
  EXPECT_EQ(board->history().nights(), live->history().nights());
  EXPECT_EQ(board.count("preloadReplay"), 1);
  EXPECT_TRUE(board->replaying());
  EXPECT_EQ(board->night(), 1);
  EXPECT_EQ(board->moveCount(), 5);  // the night's first recorded slot
  EXPECT_FALSE(board.waitOverlayComing());
}

TEST_F(Replay, PlaysToTheLiveEndAndNeverWritesTheResumeFile) {
  board->autoReplay(true);
  ASSERT_TRUE(board.settle());
  EXPECT_EQ(board.count("enableOverlay"), 1);
  EXPECT_EQ(board.count("redoTap"), countRecords(live->history(), RecordKind::SpotTap));
  EXPECT_EQ(board.count("toggleArrestOverlay"), 0);
  EXPECT_FALSE(board.hasFile(board.resumeFileName()));
  // Only the finding detective's steps differ: the replayed clue places its token only.
  const auto diff = differences(snapshot(live), snapshot(board), {.movesOf = {1}, .waitOverlay = true});
  EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
}

TEST_F(Replay, AStepFinishesTheMoveStillRunningBeforeItPlaysTheNext) {
  const Point at1{double(live->board().jack[kA - 1].x), double(live->board().jack[kA - 1].y)};
  struct Case {
    const char* name;
    bool (*running)(GameRig&);
  };
  const Case cases[] = {
      {"during the tap's flash", [](GameRig& b) { return b.flashPending(); }},
      {"while the marker travels", [](GameRig& b) { return b->moveInProgress(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRig b;
    ASSERT_NO_FATAL_FAILURE(watch(b, live));
    // Up to Jack's first move in play (7 -> 1), whose record is next.
    ASSERT_NO_FATAL_FAILURE(stepUntil(b, [&] { return b->moveCount() == 6; }));
    const std::size_t depth = b->undoDepth();
    b->replay();
    for (int f = 0; f < 60 && !c.running(b); ++f) b.step();
    ASSERT_TRUE(c.running(b));

    b->replay();  // the turn change's record, due next frame
    // Jack's move has ended before the next record is judged.
    EXPECT_FALSE(b.flashPending());
    EXPECT_FALSE(b->moveInProgress());
    EXPECT_EQ(b->jackPosition(), kA);
    EXPECT_DOUBLE_EQ(b.jack()->x, at1.x);
    EXPECT_DOUBLE_EQ(b.jack()->y, at1.y);
    EXPECT_EQ(b->undoDepth(), depth + 1);
    EXPECT_EQ(b.area(kA).token, TokenType::Jack);
    b.step();
    EXPECT_EQ(b->currentPlayer(), Side::Detective);
    ASSERT_TRUE(b.settle());
    EXPECT_EQ(b->jackPosition(), kA);
  }
}

TEST_F(Replay, ARewindFinishesTheRunningMoveAndTakesItBack) {
  ASSERT_NO_FATAL_FAILURE(stepUntil(board, [&] { return board->moveCount() == 6; }));
  const GameSnapshot before = snapshot(board);
  board->replay();
  for (int f = 0; f < 60 && !board.flashPending(); ++f) board.step();
  ASSERT_TRUE(board.flashPending());

  board->rewind();
  ASSERT_TRUE(board.settle());
  EXPECT_FALSE(board.flashPending());
  const auto diff = differences(before, snapshot(board), {.undoDepth = false});
  EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);

  // The next step plays the same move again.
  board->replay();
  ASSERT_TRUE(board.settle());
  EXPECT_EQ(board->jackPosition(), kA);
  EXPECT_EQ(board->undoDepth(), before.undoDepth + 1);
}

TEST_F(Replay, ARewindOverAReplayedClueTakesBackTheStepBeforeItAndBothPlayAgain) {
  ASSERT_NO_FATAL_FAILURE(stepUntil(board, [&] { return board.area(kA).token == TokenType::Clue; }));
  ASSERT_EQ(board->pieces().detective(1).spot, kBeside1);

  board->rewind();
  ASSERT_TRUE(board.settle());
  EXPECT_EQ(board.area(kA).token, TokenType::Jack) << "the clue is taken off";
  EXPECT_EQ(board->pieces().detective(1).spot, kBeside1From) << "with the step it followed";

  board->replay();
  ASSERT_TRUE(board.settle());
  EXPECT_EQ(board->pieces().detective(1).spot, kBeside1);
  EXPECT_EQ(board.area(kA).token, TokenType::Jack);
  board->replay();
  ASSERT_TRUE(board.settle());
  EXPECT_EQ(board.area(kA).token, TokenType::Clue);

  // And the game still plays on to its end from there.
  board->autoReplay(true);
  ASSERT_TRUE(board.settle());
  EXPECT_EQ(board.count("enableOverlay"), 1);
  EXPECT_EQ(board->jackPosition(), kC);
}

TEST_F(Replay, AutomaticPlaySchedulesTheRestOfTheNightFromTheCursor) {
  // Two steps into the first slot (the crime, Jack's end of turn).
  board->replay();
  board.settle();
  board->replay();
  board.settle();
  ASSERT_EQ(board->replayCursor(), 3);
  ASSERT_EQ(board.runtime().timers().pendingCount(), 0u);

  board->autoReplay(true);
  EXPECT_FALSE(board.last("enableAutoPlay")["enabled"].get<bool>());
  // A step for each record still to play, and the end.
  const int rest = recordsOfNight1(live->history()) - 2;
  EXPECT_EQ(board.runtime().timers().pendingCount(), static_cast<std::size_t>(rest + 1));

  // Pause after three steps: nothing more plays.
  board.advance(2 * 800 + 100);
  board->autoReplay(false);
  EXPECT_TRUE(board.last("enableAutoPlay")["enabled"].get<bool>());
  ASSERT_TRUE(board.settle());
  const int tapsSoFar = board.count("redoTap");
  board.advance(10 * 800);
  EXPECT_EQ(board.count("redoTap"), tapsSoFar);
  EXPECT_EQ(board.count("enableOverlay"), 0);

  // Play goes on from the cursor: every record played once, to the end.
  board->autoReplay(true);
  ASSERT_TRUE(board.settle());
  EXPECT_EQ(board.count("redoTap"), countRecords(live->history(), RecordKind::SpotTap));
  EXPECT_EQ(board.count("enableOverlay"), 1);
  EXPECT_EQ(board->jackPosition(), kC);
}

TEST(ReplayOf, ACarriageMoveGoesOnWithTheFirstRecordOfTheNextSlot) {
  GameRig live;
  openNight1(live, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
  live->toggleCarriage();
  ASSERT_TRUE(jackTo(live, kA));
  ASSERT_TRUE(jackTo(live, kC));
  endTurn(live);
  live->endGame();
  live.settle();

  GameRig board;
  ASSERT_NO_FATAL_FAILURE(watch(board, live));
  ASSERT_NO_FATAL_FAILURE(stepUntil(board, [&] { return board->jackPosition() == kC; }));
  EXPECT_EQ(board->moveCount(), 7);
  EXPECT_EQ(board->replayCursor(), 1);
  EXPECT_EQ(board->carriageCount(), live->carriageCount());
  board->replay();
  ASSERT_TRUE(board.settle());
  EXPECT_EQ(board->currentPlayer(), Side::Detective) << "Jack's end of turn, slot 7's first record";
  EXPECT_EQ(board->jackPosition(), kC);
}

// What the HUD is told of Jack's tokens from a moment on, in order.
std::vector<std::string> tokenShows(const GameRig& rig, std::size_t from = 0) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < rig.events().size(); ++i) {
    const Event& e = rig.events()[i];
    if (e.name == "toggleCarriage" || e.name == "toggleAlley")
      out.push_back(e.name + (e.fields["enabled"] == true ? " on" : " off"));
  }
  return out;
}

TEST(ReplayOf, AChosenTokenShowsChosenAsItDidInTheGame) {
  struct Case {
    const char* what;
    bool carriage;
    std::vector<int> moves;  // Jack's taps after choosing the token
  };
  const Case cases[] = {{"carriage", true, {kA, kC}}, {"alley", false, {kA}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig live;
    openNight1(live, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
    const std::size_t mark = live.events().size();
    c.carriage ? live->toggleCarriage() : live->toggleAlley();
    for (int spot : c.moves) ASSERT_TRUE(jackTo(live, spot));
    const auto played = tokenShows(live, mark);
    ASSERT_FALSE(played.empty());
    ASSERT_EQ(played.front(), c.carriage ? "toggleCarriage on" : "toggleAlley on");
    endTurn(live);
    live->endGame();
    live.settle();

    GameRig board;
    ASSERT_NO_FATAL_FAILURE(watch(board, live));
    ASSERT_NO_FATAL_FAILURE(stepUntil(board, [&] { return board->moveCount() == 6; }));
    const std::size_t from = board.events().size();
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      board->replay();
      board.settle();
      if (i == 0 && c.moves.size() > 1) {
        EXPECT_EQ(board.last("toggleCarriage"), (nlohmann::json{{"enabled", true}}))
            << "half-way through the carriage move it shows chosen";
      }
    }
    EXPECT_EQ(board->jackPosition(), c.moves.back());
    EXPECT_EQ(tokenShows(board, from), played);
  }
}

TEST(ReplayOf, AGameEndedByTheArrestShowsTheClueAndNeverTheArrestChoice) {
  GameRig live;
  openNight1(live, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
  ASSERT_TRUE(jackTo(live, kA));
  endTurn(live);
  ASSERT_TRUE(detectiveTo(live, 1, kBeside1));
  live.tapJack(kA);  // Jack's own spot: the arrest choice, and the clue on his trail
  live.settle();
  ASSERT_EQ(live.count("toggleArrestOverlay"), 1);
  live->endGame();  // ARREST
  live.settle();

  GameRig board;
  ASSERT_NO_FATAL_FAILURE(watch(board, live));
  board->autoReplay(true);
  ASSERT_TRUE(board.settle());
  EXPECT_EQ(board.area(kA).token, TokenType::Clue);
  EXPECT_EQ(board.count("toggleArrestOverlay"), 0);
  EXPECT_EQ(board.count("enableOverlay"), 1);
  EXPECT_EQ(board.last("toggleRound"), (nlohmann::json{{"winner", "detective"}}));
}

// How the game's last round ended, as the controller tells its views.
class RoundEnds {
 public:
  explicit RoundEnds(GameRig& rig)
      : connection_(rig->on<ToggleRound>([this](const ToggleRound& e) { seen.push_back(e.how); })) {}
  std::vector<RoundEnd> seen;

 private:
  Connection connection_;
};

struct EndingCase {
  const char* what;
  std::function<void(GameRig&)> play;  // from the detectives' first search of night 1
  RoundEnd how;
  // The saved records of CLUE then End Game are those of ARREST (the search,
  // then the end), so the replay cannot tell the two apart.
  bool replayTells = true;
};

TEST(GameEnding, TheControllerSaysHowTheGameEndedLiveAndInItsReplay) {
  const EndingCase cases[] = {
      {"ARREST after the search finds Jack", [](GameRig& live) { live->arrest(); }, RoundEnd::Arrested},
      {"CLUE after the search finds Jack, then End Game",
       // CLUE only closes the question: nothing of the game changes.
       [](GameRig& live) { live->endGame(); },
       RoundEnd::EndedByPlayers, false},
      {"End Game on Jack's turn after the detectives ended theirs",
       [](GameRig& live) {
         endTurn(live);
         live->endGame();
       },
       RoundEnd::EndedByPlayers},
      {"End Game after the search was taken back",
       [](GameRig& live) {
         undo(live);
         live->endGame();
       },
       RoundEnd::EndedByPlayers},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameRig live;
    RoundEnds liveEnds(live);
    openNight1(live, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
    ASSERT_TRUE(jackTo(live, kA));
    endTurn(live);
    ASSERT_TRUE(detectiveTo(live, 1, kBeside1));
    live.tapJack(kA);  // Jack's own spot: the arrest question
    live.settle();
    ASSERT_EQ(live.count("toggleArrestOverlay"), 1);
    c.play(live);
    live.settle();
    ASSERT_EQ(live.count("enableOverlay"), 1);
    EXPECT_EQ(liveEnds.seen, std::vector<RoundEnd>{c.how});
    if (!c.replayTells) continue;

    GameRig board;
    RoundEnds replayEnds(board);
    ASSERT_NO_FATAL_FAILURE(watch(board, live));
    board->autoReplay(true);
    ASSERT_TRUE(board.settle());
    EXPECT_EQ(replayEnds.seen, std::vector<RoundEnd>{c.how}) << "the replay ends as the game did";
  }
}

TEST(GameEnding, EnteringTheHideoutOnTheLastNightIsJacksEscape) {
  GameRig rig;
  RoundEnds ends(rig);
  rig.beginGame(kA);
  for (int night = 1; night <= kNights; ++night) {
    SCOPED_TRACE(night);
    ASSERT_EQ(rig->night(), night);
    // A crime, then straight to the hideout.
    ASSERT_TRUE(rig.tapJack(10 * night + 1));
    rig.settle();
    rig->enterHideout();
    rig.settle();
    if (night < kNights) rig->start(5);
    rig.settle();
  }
  EXPECT_EQ(ends.seen, (std::vector<RoundEnd>{RoundEnd::Hideout, RoundEnd::Hideout, RoundEnd::Hideout,
                                              RoundEnd::Escaped}));
  EXPECT_EQ(rig.last("toggleRound"), (nlohmann::json{{"winner", "jack"}}));
}

}  // namespace
}  // namespace nt::game::testing
