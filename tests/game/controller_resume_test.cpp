// Resuming an interrupted game: which night comes back and from which slot,
// what earlier nights left on the board, a night with nothing to catch up,
// and undo after the catch-up taking back exactly the actions it names.
#include <gtest/gtest.h>

#include "game/support/game_rig.h"
#include "game/support/game_snapshot.h"
#include "game/support/scripted_game.h"

namespace nt::game::testing {
namespace {

using namespace spots;

// A second table that resumes the first one's saved game, as the game board
// does when asked to resume.
void resumeInto(GameRig& copy, const GameRig& from) {
  copy.writeFile(copy.resumeFileName(), from.readFile(from.resumeFileName()));
  copy->resumeGame();
  copy->setupBoard();
  ASSERT_TRUE(copy.settle());
  ASSERT_FALSE(copy->resuming());
  ASSERT_EQ(copy->loadProblem(), "");
}

int spotTapsOfNight(const GameHistory& h, int night) {
  int n = 0;
  for (int s = 1; s <= kSlots; ++s)
    for (const auto& r : h.slot(night, s)) n += r.kind == RecordKind::SpotTap;
  return n;
}

TEST(Resume, ComesBackInTheLatestNightWithRecordsFromItsFirstRecordedSlot) {
  struct Case {
    const char* name;
    bool secondNight;
  };
  for (const Case c : {Case{"a game in night 1", false}, Case{"a game in night 2", true}}) {
    SCOPED_TRACE(c.name);
    GameRig live;
    openNight1(live, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
    ASSERT_TRUE(jackTo(live, kA));
    int night = 1, firstSlot = 5;
    if (c.secondNight) {
      live->enterHideout();
      live.settle();
      live->start(3);
      live.settle();
      ASSERT_TRUE(jackTo(live, 120));
      endTurn(live);
      ASSERT_TRUE(placeDetectives(live, {kFar[0], kFar[1], kFar[2], kFar[3], 235}));
      night = 2;
      firstSlot = 3;
    }

    GameRig copy;
    ASSERT_NO_FATAL_FAILURE(resumeInto(copy, live));
    EXPECT_EQ(copy->night(), night);
    EXPECT_EQ(copy->replayStartSlot(), firstSlot);
    // The first move count announced after the resume's night start.
    const auto& events = copy.events();
    auto night_ = std::find_if(events.begin(), events.end(), [&](const Event& e) {
      return e.name == "setNight" && e["night"] == night;
    });
    ASSERT_NE(night_, events.end());
    auto count = std::find_if(night_, events.end(), [](const Event& e) { return e.name == "setMoveCount"; });
    ASSERT_NE(count, events.end());
    EXPECT_EQ((*count)["count"], firstSlot);
    // Only the resumed night is played again.
    EXPECT_EQ(copy.count("redoTap"), spotTapsOfNight(live->history(), night));

    const auto diff = differences(snapshot(live), snapshot(copy), {.activeDetective = true});
    EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
  }
}

TEST(Resume, ANightWithoutRecordsStartsAtTheWaitOverlayAndIsLiveAtOnce) {
  struct Case {
    const char* name;
    void (*play)(GameRig&);
    int night;
  };
  const Case cases[] = {
      {"the hideout just chosen",
       [](GameRig& r) {
         r->setupBoard();
         r.tapJack(kHideout);
         r.settle();
       },
       1},
      {"the hideout entered",
       [](GameRig& r) {
         openNight1(r, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
         jackTo(r, kA);
         r->enterHideout();
         r.settle();
       },
       2},
      {"the whole night undone",
       [](GameRig& r) {
         r.beginGame(kHideout, 4);
         jackTo(r, kB);
         undo(r);  // the crime
         undo(r);  // the night again from its start
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRig live;
    c.play(live);
    GameRig copy;
    ASSERT_NO_FATAL_FAILURE(resumeInto(copy, live));
    EXPECT_EQ(copy->night(), c.night);
    EXPECT_TRUE(copy.waitOverlayShown());
    EXPECT_FALSE(copy.runtime().busy().shown());
    EXPECT_EQ(copy->moveCount(), 5);
    EXPECT_FALSE(copy->pieces().jack.inplay);
    EXPECT_EQ(copy->hideout(), kHideout);

    // WAIT twice and KILL: the night goes on live, recording and saving.
    copy->start(3);
    copy.settle();
    EXPECT_FALSE(copy.waitOverlayShown());
    EXPECT_EQ(copy->moveCount(), 3);
    ASSERT_TRUE(jackTo(copy, 120));
    EXPECT_EQ(kindsIn(copy->history(), c.night, 3), (std::vector<std::string>{"spot_tap"}));
    EXPECT_EQ(savedJson(copy, copy.resumeFileName()), copy->history().toJson());
  }
}

TEST(Resume, RebuildsTheCrimeScenesOfEarlierNights) {
  GameRig live;
  live.beginGame(kHideout);
  ASSERT_TRUE(jackTo(live, 100));
  live->enterHideout();
  live.settle();
  live->start(5);
  live.settle();
  ASSERT_TRUE(jackTo(live, 101));
  live->enterHideout();
  live.settle();
  live->start(5);
  live.settle();
  // Night 3: the first crime leaves Jack out of play, the second brings him in.
  ASSERT_TRUE(jackTo(live, 102));
  endTurn(live);
  ASSERT_TRUE(placeDetectives(live, {kCrossing41, kCrossing41, kFar[0], kFar[1], kFar[2]}));
  endTurn(live);
  ASSERT_TRUE(jackTo(live, 103));
  live->enterHideout();
  live.settle();
  ASSERT_EQ(live->night(), 4);

  GameRig copy;
  ASSERT_NO_FATAL_FAILURE(resumeInto(copy, live));
  EXPECT_EQ(copy->night(), 4);
  EXPECT_EQ(copy->crimeSpots(), (std::vector<int>{100, 101, 103}));
  EXPECT_EQ(copy.shownTokens(), live.shownTokens());
  for (int spot : {100, 101, 102, 103}) {
    ASSERT_TRUE(copy.area(spot).token) << spot;
    EXPECT_EQ(*copy.area(spot).token, TokenType::Crime) << spot;
  }
  // The detectives stand where night 3 left them, and block it.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(copy->pieces().detective(i).spot, live->pieces().detective(i).spot) << i;
  EXPECT_TRUE(blocked(copy, kCrossing41));

  copy->start(5);
  copy.settle();
  EXPECT_FALSE(copy.tapJack(103)) << "Jack entered play there in night 3";
  EXPECT_FALSE(copy.tapJack(100));
  EXPECT_TRUE(copy.tapJack(102)) << "night 3's first crime did not bring him into play";
}

// Night 1: the crime on 7, Jack 7 -> 1 -> 7 over two turns, and in the
// detectives' turn at move 7 detective 1 steps 5 -> 4 and finds the trail
// Jack left on 1. Gives the recorded game as it stood before that step.
GameHistory playToTheClue(GameRig& rig) {
  EXPECT_TRUE(playToTheDetectivesBesideTheTrail(rig));
  GameHistory before = rig->history();
  EXPECT_TRUE(detectiveTo(rig, 1, kBeside1));
  EXPECT_FALSE(rig.tapJack(kA)) << "a search is never a move";
  rig.settle();
  EXPECT_EQ(rig.area(kA).token, TokenType::Clue);
  EXPECT_EQ(kindsIn(rig->history(), 1, 7),
            (std::vector<std::string>{"spot_tap", "toggleCurrentPlayer", "spot_tap", "place_clue"}));
  return before;
}

TEST(Resume, UndoAfterTheCatchUpTakesBackTheMoveWithTheReplayedClueAfterIt) {
  GameRig live;
  const GameHistory beforeStep = playToTheClue(live);
  GameRig copy;
  ASSERT_NO_FATAL_FAILURE(resumeInto(copy, live));
  ASSERT_EQ(copy->history(), live->history());
  ASSERT_EQ(copy.area(kA).token, TokenType::Clue);

  // The clue was replayed without an undo entry: the newest entry is the
  // detective's step, and its undo takes the clue found after it too.
  undo(copy);
  EXPECT_EQ(copy->history(), beforeStep);
  EXPECT_EQ(savedJson(copy, copy.resumeFileName()), beforeStep.toJson());
  EXPECT_EQ(copy->pieces().detective(1).spot, kBeside1From);
  EXPECT_EQ(copy.area(kA).token, TokenType::Jack) << "the trail is shown again, not the clue";
  EXPECT_FALSE(copy.area(kA).isProtected);

  // The next undo is Jack's end of turn, with its own record.
  undo(copy);
  EXPECT_EQ(kindsIn(copy->history(), 1, 7), (std::vector<std::string>{"spot_tap"}));
  EXPECT_EQ(copy->currentPlayer(), Side::Jack);
}

TEST(Resume, HalfWayThroughACarriageMoveTheCarriageShowsChosen) {
  GameRig live;
  openNight1(live, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
  live->toggleCarriage();
  ASSERT_TRUE(jackTo(live, kA));  // the first of its two moves
  ASSERT_EQ(live.last("toggleCarriage"), (nlohmann::json{{"enabled", true}}));

  GameRig copy;
  ASSERT_NO_FATAL_FAILURE(resumeInto(copy, live));
  EXPECT_EQ(copy.last("toggleCarriage"), (nlohmann::json{{"enabled", true}}))
      << "the player sees the carriage still chosen, as it is";
  EXPECT_EQ(copy->carriageActive(), live->carriageActive());
  ASSERT_TRUE(jackTo(copy, kC));  // and its second move completes it
  EXPECT_EQ(copy.last("toggleCarriage"), (nlohmann::json{{"enabled", false}}));
  EXPECT_EQ(copy->carriageCount(), live->carriageCount() - 1);
}

TEST(Resume, AnUndoOnTheEmptyStackLeavesNoRecordOfTheRestartedNight) {
  // A record the catch-up cannot play again (here a detective's tap on
  // Jack's turn, ahead of his crime) pushes no entry, so undo never names
  // it; restarting the night takes it off with the rest.
  GameRig live;
  live.beginGame(kHideout);
  ASSERT_TRUE(jackTo(live, kB));
  auto file = savedJson(live, live.resumeFileName());
  auto refused = file[0][4][0];
  refused["action"]["token"] = "detective";
  refused["action"]["active_detective"] = 1;
  refused["action"]["spot"] = kFar[0];
  file[0][4].insert(file[0][4].begin(), refused);

  GameRig copy;
  copy.writeFile(copy.resumeFileName(), file.dump());
  copy->resumeGame();
  copy->setupBoard();
  ASSERT_TRUE(copy.settle());
  ASSERT_EQ(copy->history().slot(1, 5).size(), 2u);
  ASSERT_EQ(copy->undoDepth(), 1u);
  ASSERT_TRUE(copy->pieces().jack.inplay);

  undo(copy);  // the crime
  EXPECT_EQ(copy->history().slot(1, 5).size(), 1u);
  undo(copy);  // the night again from its start
  EXPECT_FALSE(copy->history().nightHasRecords(1));
  EXPECT_TRUE(copy.waitOverlayShown());
  const auto saved = GameHistory::fromJson(savedJson(copy, copy.resumeFileName()), 195, 238);
  ASSERT_TRUE(saved.history) << saved.reason;
  EXPECT_FALSE(saved.history->nightHasRecords(1));
  EXPECT_EQ(saved.history->hideout(), kHideout);
}

}  // namespace
TEST(Resume, LeavingTheBoardDuringTheCatchUpTakesTheBusyIndicatorAndItsTapAlong) {
  GameRig live;
  openNight1(live, kB, {kBeside1From, kFar[0], kFar[1], kFar[2], kFar[3]});
  ASSERT_TRUE(jackTo(live, kA));

  GameRig copy;
  copy.writeFile(copy.resumeFileName(), live.readFile(live.resumeFileName()));
  copy->resumeGame();
  copy->setupBoard();
  for (int frame = 0; frame < 120 && !copy.runtime().busy().takesTaps(); ++frame) copy.step();
  ASSERT_TRUE(copy.runtime().busy().takesTaps()) << "the catch-up offers its tap";
  ASSERT_TRUE(copy->resuming());

  copy.leaveBoard();
  EXPECT_FALSE(copy.runtime().busy().shown());
  EXPECT_FALSE(copy.runtime().busy().takesTaps());
  // A tap where the veil was reaches nothing of the gone controller.
  EXPECT_FALSE(copy.runtime().input().tap(10, 10));
  copy.step(5);
  EXPECT_TRUE(copy.errors().empty());
}

}  // namespace nt::game::testing
