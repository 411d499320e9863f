// Nights and turns: the controller at creation, the set-up, the hideout
// choice, the night start with its table, KILL, the turn change and the move
// count, the end-turn decision, entering play, the hideout and the end of the
// game, and the small focus and selection operations.
#include <gtest/gtest.h>

#include "game/support/game_rig.h"
#include "game/support/rules_table.h"

namespace nt::game::testing {
namespace {

using namespace rules;

using nlohmann::json;

// What every live night start sends, in order, for a night's token counts.
std::vector<json> nightStartEvents(int night, int alleys, int carriages) {
  return {ev("placeToken", {{"target", {{"type", "clear"}, {"id", "all"}}}}),
          ev("setNight", {{"night", night}}),
          ev("setAlleyCount", {{"count", alleys}}),
          ev("setCarriageCount", {{"count", carriages}}),
          ev("toggleTokens", {{"enabled", true}}),
          ev("toggleHideoutSelect", {{"enabled", false}}),
          ev("toggleEndTurn", {{"enabled", false}}),
          ev("toggleUndo", {{"enabled", true}}),
          ev("enableAlley", {{"enabled", true}}),
          ev("enableCarriage", {{"enabled", true}}),
          ev("enableAutoPlay", {{"enabled", true}}),
          ev("toggleActionOverlay", {{"enabled", true}})};
}

bool endTurnOffered(const GameRig& rig) {
  const json last = rig.last("toggleEndTurn");
  return !last.is_null() && last["enabled"].get<bool>();
}

TEST(ControllerCreation, EveryFieldHasItsStartingValueAndNothingIsSent) {
  GameRig rig;
  Controller& c = rig.controller();
  EXPECT_EQ(c.currentPlayer(), Side::Jack);
  EXPECT_EQ(c.activeDetective(), 0);
  EXPECT_EQ(c.night(), 0);
  EXPECT_EQ(c.moveCount(), 5);
  EXPECT_EQ(c.jackPosition(), 0);
  EXPECT_EQ(c.lastSpotId(), 0);
  EXPECT_TRUE(c.currentRoute().empty());
  EXPECT_EQ(c.carriageActive(), 0);
  EXPECT_FALSE(c.alleyActive());
  EXPECT_EQ(c.carriageCount(), 3);
  EXPECT_EQ(c.alleyCount(), 2);
  EXPECT_EQ(c.crimeTarget(), 1);
  EXPECT_EQ(c.crimeCount(), 0);
  EXPECT_TRUE(c.crimeSpots().empty());
  EXPECT_EQ(c.hideout(), 0);
  EXPECT_EQ(c.undoDepth(), 0u);
  EXPECT_EQ(c.replayCursor(), 1);
  EXPECT_EQ(c.replayStartSlot(), 0);
  EXPECT_FALSE(c.replaying());
  EXPECT_FALSE(c.resuming());
  EXPECT_FALSE(c.isReplay());
  // Four nights of twenty empty slots, and no hideout yet.
  EXPECT_TRUE(c.history().empty());
  EXPECT_FALSE(c.history().hideout());
  const json saved = c.history().toJson();
  ASSERT_EQ(saved.size(), 4u);
  for (const auto& night : saved) {
    ASSERT_EQ(night.size(), 20u);
    for (const auto& slot : night) EXPECT_TRUE(slot.empty());
  }
  EXPECT_EQ(c.graph().jackCount(), 195);
  EXPECT_TRUE(rig.events().empty());
}

TEST(ControllerSetup, SetupBoardHidesTheTokensAndAsksForTheHideout) {
  GameRig rig;
  EventMark mark(rig);
  rig->setupBoard();
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("toggleTokens", {{"enabled", false}}), ev("toggleHideoutSelect", {{"enabled", true}})}));
  EXPECT_EQ(rig->night(), 0);
}

TEST(ControllerSetup, FirstJackTapChoosesTheHideoutAndStartsNightOne) {
  GameRig rig;
  rig->setupBoard();
  // Any JackSpot will do at night 0; 195 is the last of the board.
  const auto move = rig->validMove(Side::Jack, 195);
  ASSERT_TRUE(move);
  EXPECT_TRUE(move.route.empty());
  EXPECT_FALSE(move.record);  // the hideout is no record
  EXPECT_EQ(rig->history().hideout(), 195);  // stored with the accepted tap
  EXPECT_TRUE(rig->history().empty());       // and no record of it

  EventMark mark(rig);
  // Where the map would hand the move over, the marker does not travel.
  rig->moveJack(move, {Point{1465, 1275}});
  EXPECT_EQ(rig.jack()->x, -100);  // the night start parks it, no journey
  EXPECT_EQ(rig.jack()->y, 70);
  std::vector<json> want{ev("setHideout", {{"hideout", 195}})};
  for (auto& e : nightStartEvents(1, 2, 3)) want.push_back(e);
  EXPECT_EQ(mark.described(), want);
  EXPECT_EQ(rig->hideout(), 195);
  EXPECT_EQ(rig->night(), 1);
  EXPECT_EQ(rig->undoDepth(), 0u);  // choosing the hideout is nothing to undo
  EXPECT_TRUE(rig.settle());
  EXPECT_TRUE(rig.waitOverlayShown());
  EXPECT_FALSE(rig->pieces().jack.inplay);
}

TEST(ControllerSetup, ADetectiveTapAtNightZeroIsNoHideoutChoice) {
  // Only the Jack side chooses the hideout; the refused tap still counts as
  // the last spot tapped.
  GameRig rig;
  rig->setupBoard();
  EXPECT_FALSE(rig->validMove(Side::Detective, 1));
  EXPECT_EQ(rig->lastSpotId(), 1);
  EXPECT_TRUE(rig->validMove(Side::Jack, 1));
}

struct NightRow {
  int night, carriages, alleys, crimes;
};

class NightTable : public ::testing::TestWithParam<NightRow> {};

TEST_P(NightTable, EachNightStartsWithItsTokensAndItsEventsInOrder) {
  const NightRow row = GetParam();
  GameRig rig;
  rig.beginGame(195);
  // Entering the hideout (the overlay's choice) starts the next night.
  for (int n = 1; n < row.night; ++n) rig->enterHideout();
  rig.settle();
  EXPECT_EQ(rig->night(), row.night);
  EXPECT_EQ(rig->carriageCount(), row.carriages);
  EXPECT_EQ(rig->alleyCount(), row.alleys);
  EXPECT_EQ(rig->crimeTarget(), row.crimes);

  if (row.night > 1) {
    // Seen from the night before: the night start, then the round's end.
    GameRig again;
    again.beginGame(195);
    // KILL each time, so the wait overlay is down when Jack gets home.
    for (int n = 1; n < row.night - 1; ++n) {
      again->enterHideout();
      again.settle();
      again->start(5);
      again.settle();
    }
    again.settle();
    EventMark mark(again);
    again->enterHideout();
    std::vector<json> want = nightStartEvents(row.night, row.alleys, row.carriages);
    want.push_back(ev("toggleRound", {{"winner", "jack"}}));
    want.push_back(ev("toggleActionOverlay", {{"enabled", true}}));
    want.push_back(ev("toggleMovementSheet", {{"toggle", true}}));
    EXPECT_EQ(mark.described(), want);
    // Two requests in one frame leave the wait overlay shown.
    again.settle();
    EXPECT_TRUE(again.waitOverlayShown());
  }
}

INSTANTIATE_TEST_SUITE_P(Nights, NightTable,
                         ::testing::Values(NightRow{1, 3, 2, 1}, NightRow{2, 2, 2, 1}, NightRow{3, 2, 1, 2},
                                           NightRow{4, 1, 1, 1}));

TEST(ControllerStart, KillSetsTheMoveCountAndHidesTheWaitOverlay) {
  for (int m = 1; m <= 5; ++m) {
    SCOPED_TRACE(m);
    GameRig rig;
    rig->setupBoard();
    rig.tapJack(195);
    rig.settle();
    ASSERT_TRUE(rig.waitOverlayShown());
    EventMark mark(rig);
    rig->start(m);
    EXPECT_EQ(mark.described(),
              (std::vector<json>{ev("setMoveCount", {{"count", m}}), ev("toggleActionOverlay", {{"enabled", true}})}));
    EXPECT_EQ(rig->moveCount(), m);
    rig.settle();
    EXPECT_FALSE(rig.waitOverlayShown());
  }
}

TEST(ControllerNightStart, ANewNightParksThePiecesButKeepsCrimesAndCrossings) {
  // Hideout 26, crime 1: JackSpot 1 and 26 share crossing 4, so one move
  // takes Jack home. The detectives stand far away.
  GameRig rig;
  openNightOne(rig, 26, 1, kFarCrossings);
  moveJackTo(rig, 26);
  ASSERT_EQ(rig->jackPosition(), 26);
  const std::array<int, 5> movesBefore{rig->pieces().detective(1).moves, rig->pieces().detective(2).moves, rig->pieces().detective(3).moves,
                                       rig->pieces().detective(4).moves, rig->pieces().detective(5).moves};
  rig->enterHideout();
  rig.settle();
  EXPECT_EQ(rig->night(), 2);
  EXPECT_EQ(rig->moveCount(), 5);
  EXPECT_EQ(rig->currentPlayer(), Side::Jack);
  EXPECT_EQ(rig->jackPosition(), 0);
  EXPECT_EQ(rig->lastSpotId(), 0);
  EXPECT_EQ(rig->crimeCount(), 0);
  EXPECT_EQ(rig->undoDepth(), 0u);
  EXPECT_EQ(rig->crimeSpots(), std::vector<int>{1});
  EXPECT_EQ(rig.area(1).token, TokenType::Crime);  // crime tokens stay on the board
  EXPECT_FALSE(rig.area(26).token);                 // the trail goes
  const auto& jack = *rig.jack();
  EXPECT_FALSE(rig->pieces().jack.inplay);
  EXPECT_TRUE(rig->pieces().jack.active);
  EXPECT_EQ(rig->pieces().jack.moves, 0);
  EXPECT_EQ(jack.alpha, 0);
  EXPECT_EQ(jack.x, -100);
  EXPECT_EQ(jack.y, 70);
  for (int i = 1; i <= 5; ++i) {
    const auto& d = *rig.detective(i);
    const auto& piece = rig->pieces().detective(i);
    EXPECT_FALSE(piece.inplay);
    EXPECT_EQ(d.alpha, 0);
    // Back where it waited before its first move, in the column left of the board.
    EXPECT_EQ(d.x, -100);
    EXPECT_EQ(d.y, 80 + 48 * i);
    EXPECT_EQ(piece.spot, kFarCrossings[i - 1]);  // still standing there, and so still blocking
    EXPECT_EQ(piece.moves, movesBefore[i - 1]);
    EXPECT_TRUE(rig->blocked(kFarCrossings[i - 1]));
  }
  // A later crime may not go where Jack entered play before.
  EXPECT_FALSE(rig->validMove(Side::Jack, 1));
  EXPECT_TRUE(rig->validMove(Side::Jack, 7));
}

TEST(ControllerTurns, JackEndingHisTurnHandsOverWithoutChangingTheMoveCount) {
  GameRig rig;
  rig.beginGame(195, 5);
  moveJackTo(rig, 1);  // the crime brings him into play
  ASSERT_TRUE(rig->pieces().jack.inplay);
  EventMark mark(rig);
  rig->toggleCurrentPlayer();
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("toggleUndo", {{"enabled", true}}), ev("toggleAlley", {{"enabled", false}}),
                               ev("toggleCarriage", {{"enabled", false}}), ev("enableAlley", {{"enabled", false}}),
                               ev("enableCarriage", {{"enabled", false}}), ev("toggleCurrentPlayer", {{"isJack", false}}),
                               ev("toggleEndTurn", {{"enabled", false}})}));
  EXPECT_EQ(rig->currentPlayer(), Side::Detective);
  EXPECT_EQ(rig->moveCount(), 5);
  EXPECT_FALSE(rig->pieces().jack.active);
  EXPECT_EQ(rig->undoDepth(), 2u);
  // The turn change is recorded, with what held before it.
  const auto& slot = rig->history().slot(1, 5);
  ASSERT_EQ(slot.size(), 2u);
  EXPECT_EQ(slot[1].kind, RecordKind::ToggleCurrentPlayer);
  EXPECT_EQ(slot[1].action.currentPlayer, "jack");
  EXPECT_EQ(slot[1].action.activeDetective, 0);
  EXPECT_EQ(slot[1].action.nightCount, 1);
  EXPECT_EQ(slot[1].action.moveCount, 5);
  // The Jack marker dims over 50 ms.
  rig.advance(25);
  EXPECT_GT(rig.jack()->alpha, 0.6);
  EXPECT_LT(rig.jack()->alpha, 1.0);
  rig.settle();
  EXPECT_DOUBLE_EQ(rig.jack()->alpha, 0.6);
}

TEST(ControllerTurns, TheDetectivesEndingTheirTurnRaiseTheMoveCount) {
  // From the detectives' turn at 6 (KILL at 5, one round played) to Jack's at 7.
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  EXPECT_EQ(rig->moveCount(), 6);
  moveJackTo(rig, 7);
  endTurn(rig);
  rig->setActiveDetective(2);
  ASSERT_EQ(rig->moveCount(), 6);
  EventMark mark(rig);
  rig->toggleCurrentPlayer();
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("toggleUndo", {{"enabled", true}}), ev("setMoveCount", {{"count", 7}}),
                               ev("enableAlley", {{"enabled", true}}), ev("enableCarriage", {{"enabled", true}}),
                               ev("toggleCurrentPlayer", {{"isJack", true}}), ev("toggleEndTurn", {{"enabled", false}})}));
  EXPECT_EQ(rig->moveCount(), 7);
  EXPECT_EQ(rig->activeDetective(), 0);
  EXPECT_EQ(rig->replayCursor(), 1);
  EXPECT_TRUE(rig->pieces().jack.active);
  EXPECT_EQ(rig->pieces().jack.moves, 0);
  // The record of the detectives' turn change names the active detective.
  const auto& slot = rig->history().slot(1, 6);
  ASSERT_FALSE(slot.empty());
  EXPECT_EQ(slot.back().action.currentPlayer, "detective");
  EXPECT_EQ(slot.back().action.activeDetective, 2);
  rig.settle();
  EXPECT_DOUBLE_EQ(rig.jack()->alpha, 1.0);
}

TEST(ControllerTurns, AJackTurnOffersOnlyTheTokensThatAreLeft) {
  // Two alley moves between 1 and 7 (each other's alley neighbours) use up
  // night 1's two alleys; the next Jack turn enables the carriage only.
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  EventMark mark(rig);
  for (int target : {7, 1}) {
    rig->toggleAlley();
    moveJackTo(rig, target);
    endTurn(rig);
    mark.reset();
    endTurn(rig);
  }
  ASSERT_EQ(rig->alleyCount(), 0);
  EXPECT_EQ(mark.names(), (std::vector<std::string>{"toggleUndo", "setMoveCount", "enableCarriage",
                                                    "toggleCurrentPlayer", "toggleEndTurn"}));
}

TEST(ControllerTurns, JackEndingATurnAtMoveTwentyEndsTheGame) {
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings, 1);
  playRoundsUntil(rig, 20);
  ASSERT_EQ(rig->moveCount(), 20);
  moveJackTo(rig, rig->jackPosition() == 1 ? 7 : 1);
  EventMark mark(rig);
  rig->toggleCurrentPlayer();
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("toggleUndo", {{"enabled", true}}), ev("toggleRound", {{"winner", "detective"}}),
                               ev("enableReplay", {{"enabled", true}}), ev("toggleMovementSheet", {{"toggle", true}}),
                               ev("enableOverlay", {{"enabled", false}, {"current_player", "detective"}}),
                               ev("toggleCurrentPlayer", {{"isJack", true}}),
                               // the end-turn check still runs: all five detectives stand on the board
                               ev("toggleEndTurn", {{"enabled", true}})}));
  EXPECT_EQ(rig->moveCount(), 20);
  EXPECT_TRUE(rig->pieces().jack.active);
  // The finished game is kept for its replay and no longer offered to resume.
  EXPECT_TRUE(rig.hasFile(rig.historyFileName()));
  EXPECT_FALSE(rig.hasFile(rig.resumeFileName()));
  const auto& slot = rig->history().slot(1, 20);
  ASSERT_GE(slot.size(), 2u);
  EXPECT_EQ(slot[slot.size() - 2].kind, RecordKind::ToggleCurrentPlayer);
  EXPECT_EQ(slot.back().kind, RecordKind::EndGame);
}

TEST(ControllerTurns, EndingATurnBelowMoveTwentyNeverEndsTheGame) {
  // At 19 the detectives' turn follows as usual.
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings, 1);
  playRoundsUntil(rig, 19);
  moveJackTo(rig, rig->jackPosition() == 1 ? 7 : 1);
  EventMark mark(rig);
  endTurn(rig);
  EXPECT_EQ(mark.count("enableOverlay"), 0);
  EXPECT_EQ(mark.count("toggleRound"), 0);
  EXPECT_EQ(rig->currentPlayer(), Side::Detective);
  EXPECT_FALSE(rig->pieces().jack.active);
  endTurn(rig);
  EXPECT_EQ(rig->moveCount(), 20);
  EXPECT_EQ(rig.last("setMoveCount")["count"], 20);
}

TEST(ControllerEndTurn, TheDetectivesMayEndOnlyWithAllFiveOnTheBoard) {
  GameRig rig;
  rig.beginGame(195);
  moveJackTo(rig, 1);
  endTurn(rig);
  for (int i = 1; i <= 5; ++i) {
    moveDetectiveTo(rig, i, kFarCrossings[i - 1]);
    EXPECT_EQ(endTurnOffered(rig), i == 5) << "after placing detective " << i;
  }
  rig->checkEndTurn();
  EXPECT_TRUE(endTurnOffered(rig));
}

TEST(ControllerEndTurn, JacksTurnEndsOnlyAfterAMoveAndNeverWithACarriageSelected) {
  GameRig rig;
  rig.beginGame(195);
  rig->checkEndTurn();
  EXPECT_FALSE(endTurnOffered(rig));  // out of play, nothing done
  moveJackTo(rig, 1);
  EXPECT_TRUE(endTurnOffered(rig));   // the crime brought him into play
  endTurn(rig);
  placeDetectives(rig, kFarCrossings);
  endTurn(rig);
  rig->checkEndTurn();
  EXPECT_FALSE(endTurnOffered(rig));  // in play, no move yet
  moveJackTo(rig, 7);
  EXPECT_TRUE(endTurnOffered(rig));
  rig->toggleCarriage();  // a carriage chosen after the move still allows one more
  rig->checkEndTurn();
  EXPECT_FALSE(endTurnOffered(rig));
  rig->toggleCarriage();
  rig->checkEndTurn();
  EXPECT_TRUE(endTurnOffered(rig));
}

TEST(ControllerEndTurn, NightThreesFirstCrimeEndsTheTurnWithJackStillOut) {
  GameRig rig;
  rig.beginGame(195);
  rig->enterHideout();
  rig->enterHideout();
  rig.settle();
  rig->start(5);
  rig.settle();
  ASSERT_EQ(rig->night(), 3);
  EventMark mark(rig);
  moveJackTo(rig, 1);
  EXPECT_FALSE(rig->pieces().jack.inplay);
  EXPECT_EQ(rig->pieces().jack.moves, 1);
  EXPECT_EQ(rig->crimeCount(), 1);
  EXPECT_TRUE(endTurnOffered(rig));
  EXPECT_TRUE(rig->crimeSpots().empty());   // this crime did not bring him in
  EXPECT_EQ(rig.jack()->alpha, 0);          // and he is not shown
  EXPECT_EQ(rig.area(1).token, TokenType::Crime);
  // No second crime in the same turn.
  EXPECT_FALSE(rig->validMove(Side::Jack, 7));
  endTurn(rig);
  placeDetectives(rig, kFarCrossings);
  endTurn(rig);
  // The second crime, in his next turn, brings him into play; the spot of
  // the first crime may take it, as Jack did not enter play there.
  ASSERT_TRUE(rig.tapJack(1));
  rig.settle();
  EXPECT_TRUE(rig->pieces().jack.inplay);
  EXPECT_EQ(rig->pieces().jack.moves, 3);
  EXPECT_EQ(rig->crimeSpots(), std::vector<int>{1});
}

TEST(ControllerEnterPlay, JacksCrimeFadesHimInAndUsesUpHisTurn) {
  GameRig rig;
  rig.beginGame(195);
  ASSERT_TRUE(rig.tapJack(1));
  rig.advance(160);  // the map's flash ends and the move is called
  EXPECT_TRUE(rig->pieces().jack.inplay);
  EXPECT_EQ(rig->pieces().jack.moves, 3);
  EXPECT_TRUE(endTurnOffered(rig));
  rig.advance(50);
  EXPECT_GT(rig.jack()->alpha, 0.0);
  EXPECT_LT(rig.jack()->alpha, 1.0);
  rig.settle();
  EXPECT_EQ(rig.jack()->alpha, 1.0);
  EXPECT_EQ(rig.jack()->x, 381);  // JackSpot 1's position
  EXPECT_EQ(rig.jack()->y, 69);
}

TEST(ControllerHideout, EnteringItOnNightsOneToThreeStartsTheNextNight) {
  for (int night = 1; night <= 3; ++night) {
    SCOPED_TRACE(night);
    GameRig rig;
    rig.beginGame(195, 3);
    for (int n = 1; n < night; ++n) {
      rig->enterHideout();
      rig.settle();
      rig->start(3);
      rig.settle();
    }
    EventMark mark(rig);
    rig->enterHideout();
    EXPECT_EQ(rig->night(), night + 1);
    EXPECT_EQ(mark.count("enableOverlay"), 0);
    EXPECT_EQ(mark.fieldsOf("toggleRound"), (std::vector<json>{{{"winner", "jack"}}}));
    EXPECT_EQ(mark.count("toggleActionOverlay"), 2);
    const auto& slot = rig->history().slot(night, 3);
    ASSERT_EQ(slot.size(), 1u);
    EXPECT_EQ(slot[0].kind, RecordKind::EnterHideout);
    rig.settle();
    EXPECT_TRUE(rig.waitOverlayShown());
    // Undo now restarts the new night; the night left cannot be undone.
    rig->undo();
    EXPECT_EQ(rig->night(), night + 1);
  }
}

TEST(ControllerHideout, EnteringItOnNightFourEndsTheGame) {
  GameRig rig;
  rig.beginGame(195);
  for (int n = 1; n < 4; ++n) rig->enterHideout();
  rig.settle();
  rig->start(5);
  rig.settle();
  ASSERT_EQ(rig->night(), 4);
  EventMark mark(rig);
  rig->enterHideout();
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("toggleRound", {{"winner", "jack"}}), ev("enableReplay", {{"enabled", true}}),
                               ev("toggleMovementSheet", {{"toggle", true}}),
                               ev("enableOverlay", {{"enabled", false}, {"current_player", "jack"}})}));
  EXPECT_EQ(rig->night(), 4);
  EXPECT_TRUE(rig.hasFile(rig.historyFileName()));
  EXPECT_FALSE(rig.hasFile(rig.resumeFileName()));
  const auto& slot = rig->history().slot(4, 5);
  ASSERT_EQ(slot.size(), 1u);
  EXPECT_EQ(slot[0].kind, RecordKind::EndGame);
}

TEST(ControllerEndGame, BeforeAnyHideoutItOnlyDeletesTheSavedGames) {
  GameRig rig;
  rig.writeFile(rig.historyFileName(), "[]");
  rig.writeFile(rig.resumeFileName(), "[]");
  rig->setupBoard();
  EventMark mark(rig);
  rig->endGame();
  EXPECT_FALSE(rig.hasFile(rig.historyFileName()));
  EXPECT_FALSE(rig.hasFile(rig.resumeFileName()));
  EXPECT_TRUE(rig->history().empty());
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("toggleRound", {{"winner", "jack"}}), ev("enableReplay", {{"enabled", true}}),
                               ev("toggleMovementSheet", {{"toggle", true}}),
                               ev("enableOverlay", {{"enabled", false}, {"current_player", "jack"}})}));
}

TEST(ControllerEndGame, InANightItKeepsTheGameForItsReplay) {
  // Ended on the detectives' turn (the arrest choice, say): they win.
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  moveJackTo(rig, 7);
  endTurn(rig);
  rig->setActiveDetective(3);
  ASSERT_TRUE(rig.hasFile(rig.resumeFileName()));
  EventMark mark(rig);
  rig->endGame();
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("toggleRound", {{"winner", "detective"}}), ev("enableReplay", {{"enabled", true}}),
                               ev("toggleMovementSheet", {{"toggle", true}}),
                               ev("enableOverlay", {{"enabled", false}, {"current_player", "detective"}})}));
  EXPECT_FALSE(rig.hasFile(rig.resumeFileName()));
  ASSERT_TRUE(rig.hasFile(rig.historyFileName()));
  const json saved = json::parse(rig.readFile(rig.historyFileName()));
  ASSERT_EQ(saved.size(), 5u);
  EXPECT_EQ(saved[4], 195);
  const json& last = saved[0][5].back();  // night 1, move 6
  EXPECT_EQ(last["target"], "endgame");
  EXPECT_EQ(last["action"], (json{{"current_player", "detective"}, {"active_detective", 3}, {"night_count", 1},
                                  {"move_count", 6}, {"how", "ended_by_players"}}));
}

TEST(ControllerSelection, SetActiveDetectiveWorksOnEitherTurnAndTellsTheHud) {
  GameRig rig;
  rig.beginGame(195);
  for (int i = 1; i <= 5; ++i) {
    EventMark mark(rig);
    rig->setActiveDetective(i);
    EXPECT_EQ(mark.described(), (std::vector<json>{ev("toggleDetective", {{"target", i}})}));
    EXPECT_EQ(rig->activeDetective(), i);
  }
}

TEST(ControllerSelection, InPlayAndSetFocusGiveOnlyPiecesOnTheBoard) {
  GameRig rig;
  rig.beginGame(195);
  EXPECT_FALSE(rig->inPlay(Side::Jack));
  EXPECT_FALSE(rig->inPlay(Side::Detective));
  EventMark mark(rig);
  rig->setFocus(Side::Jack);
  rig->setFocus(Side::Detective);
  EXPECT_TRUE(mark.names().empty());

  moveJackTo(rig, 1);
  EXPECT_EQ(rig->inPlay(Side::Jack), PieceId::jack());
  endTurn(rig);
  EXPECT_FALSE(rig->inPlay(Side::Detective));  // none active
  rig->setActiveDetective(2);
  EXPECT_FALSE(rig->inPlay(Side::Detective));  // active, not placed
  mark.reset();
  rig->setFocus(Side::Detective);
  EXPECT_TRUE(mark.names().empty());
  moveDetectiveTo(rig, 2, 100);
  EXPECT_EQ(rig->inPlay(Side::Detective), PieceId::detectiveNo(2));

  std::vector<PieceId> focused;
  const auto listening = rig->on<SetFocus>([&](const SetFocus& e) { focused.push_back(e.piece); });
  rig->setFocus(Side::Detective);
  rig->setFocus(Side::Jack);
  EXPECT_EQ(focused, (std::vector<PieceId>{PieceId::detectiveNo(2), PieceId::jack()}));
}

TEST(ControllerSelection, PieceTapsActOnlyOnTheirSidesTurn) {
  GameRig rig;
  rig.beginGame(195);
  moveJackTo(rig, 1);
  EventMark mark(rig);
  EXPECT_TRUE(rig->tapPiece(4));
  EXPECT_EQ(rig->activeDetective(), 0);
  EXPECT_TRUE(mark.names().empty());
  EXPECT_TRUE(rig->tapPiece(std::nullopt));
  EXPECT_EQ(mark.names(), std::vector<std::string>{"setFocus"});

  endTurn(rig);
  mark.reset();
  EXPECT_FALSE(rig->tapPiece(std::nullopt)) << "off his turn the tap goes on to the spot beneath";
  EXPECT_TRUE(mark.names().empty());
  EXPECT_TRUE(rig->tapPiece(4));
  EXPECT_EQ(rig->activeDetective(), 4);
  EXPECT_EQ(mark.described(), (std::vector<json>{ev("toggleDetective", {{"target", 4}})}));
}

TEST(ControllerSelection, SheetAndEndGameTogglesAndTheReplayQuestion) {
  GameRig rig;
  EventMark mark(rig);
  rig->toggleMovementSheet();
  rig->toggleEndGame();
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("toggleMovementSheet", {{"toggle", true}}), ev("toggleEndGameOverlay", {{"toggle", true}})}));
  EXPECT_FALSE(rig->isReplay());
}

}  // namespace
}  // namespace nt::game::testing
