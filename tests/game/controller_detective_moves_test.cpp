// The detectives' part: placements, steps within the three of a turn,
// searches for clues and the arrest, with the debug lines they write.
//
// Crossing 100 lies in the middle of the board, far from Jack's corner: one
// step reaches 101, two reach 99, three reach 67 (and 120, where detective 2
// stands in these fixtures), four reach 43. From 99, 123 is one step and 124
// two; from 101, 82 is two steps.
#include <gtest/gtest.h>

#include "game/support/game_rig.h"
#include "game/support/rules_table.h"

namespace nt::game::testing {
namespace {

using namespace rules;
using nlohmann::json;

// Night 1, Jack in play on 7 (crime on 1, one move through crossing 3), the
// detectives on kFarCrossings, each with no move made in this turn.
void detectivesSecondTurn(GameRig& rig) {
  openNightOne(rig, 195, 1, kFarCrossings);
  moveJackTo(rig, 7);
  endTurn(rig);
}

struct StepCase {
  const char* name;
  std::vector<int> before;  // moves of detective 1 made first, in order
  int tapped;
  std::optional<std::size_t> chain;  // crossings the route lists; none when refused
  int movesAfter;
};

class DetectiveSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(DetectiveSteps, AMoveHasAtMostThreeStepsLessThoseMade) {
  const StepCase& c = GetParam();
  GameRig rig(realBoard(), true);
  detectivesSecondTurn(rig);
  for (int crossing : c.before) moveDetectiveTo(rig, 1, crossing);
  rig->setActiveDetective(1);
  const int spotBefore = rig->pieces().detective(1).spot;
  EventMark mark(rig);
  const bool accepted = rig.tapDetective(c.tapped);
  if (!c.chain) {
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(mark.names().empty());
    rig.settle();
    EXPECT_EQ(rig->pieces().detective(1).spot, spotBefore);
    EXPECT_EQ(rig->pieces().detective(1).moves, c.movesAfter);
    return;
  }
  ASSERT_TRUE(accepted);
  const Route& route = rig->currentRoute();
  if (*c.chain == 0) {
    ASSERT_EQ(route.size(), 1u);  // a single step names its destination
    EXPECT_EQ(route[0].detectiveSpot, c.tapped);
  } else {
    EXPECT_EQ(route.size(), *c.chain);
    for (const auto& s : route) EXPECT_NE(s.detectiveSpot, c.tapped);
  }
  EXPECT_EQ(mark.described(), (std::vector<json>{ev("enableDetective", {{"target", 1}, {"enabled", true}})}));
  const auto& record = rig->history().slot(1, 6).back();
  EXPECT_EQ(record.kind, RecordKind::SpotTap);
  EXPECT_EQ(record.action.spot, c.tapped);
  EXPECT_EQ(record.action.token, "detective");
  EXPECT_EQ(record.action.currentPlayer, "detective");
  EXPECT_EQ(record.action.activeDetective, 1);
  rig.settle();
  EXPECT_EQ(rig->pieces().detective(1).moves, c.movesAfter);
  EXPECT_EQ(rig->pieces().detective(1).spot, c.tapped);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DetectiveSteps,
    ::testing::Values(StepCase{"one_step", {}, 101, 0, 1}, StepCase{"two_steps", {}, 99, 1, 2},
                      StepCase{"three_steps", {}, 67, 2, 3}, StepCase{"four_steps", {}, 43, std::nullopt, 0},
                      // Detectives do not block each other: detective 2 stands on 120.
                      StepCase{"onto_another_detective", {}, 120, 2, 3},
                      // After a move of two steps to 99, one step is left.
                      StepCase{"after_two_one_more", {99}, 123, 0, 3},
                      StepCase{"after_two_not_two_more", {99}, 124, std::nullopt, 2},
                      StepCase{"after_one_two_more", {101}, 82, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetectiveMoves, AtTheLimitOnlyTheDebugLineIsWritten) {
  for (const bool debug : {true, false}) {
    GameRig rig(realBoard(), debug);
    detectivesSecondTurn(rig);
    moveDetectiveTo(rig, 1, 67);  // three steps
    ASSERT_EQ(rig->pieces().detective(1).moves, 3);
    EventMark mark(rig);
    const auto lines = rig.consoleLines().size();
    EXPECT_FALSE(rig->validMove(Side::Detective, 101));
    EXPECT_TRUE(mark.names().empty());
    if (debug) {
      ASSERT_EQ(rig.consoleLines().size(), lines + 1);
      EXPECT_EQ(rig.consoleLines().back(), "[controller][validMove] Detective Limit reached: 3");
    } else {
      EXPECT_EQ(rig.consoleLines().size(), lines);  // silent as shipped
    }
  }
}

TEST(DetectiveMoves, AMoveDoesEverythingAtTheCallButTheJourney) {
  GameRig rig;
  detectivesSecondTurn(rig);
  rig->setActiveDetective(1);
  const auto move = rig->validMove(Side::Detective, 99);
  ASSERT_TRUE(move);
  EXPECT_EQ(move.route, rig->currentRoute());
  const auto depth = rig->undoDepth();
  const auto& from = rig->board().detective[99];   // crossing 100
  ASSERT_EQ(rig->currentRoute().size(), 1u);  // one crossing passed on the way
  const auto& via = rig->board().detective[static_cast<std::size_t>(rig->currentRoute()[0].detectiveSpot - 1)];
  const auto& to = rig->board().detective[98];     // crossing 99
  ASSERT_EQ(rig.detective(1)->x, from.x);
  EventMark mark(rig);
  rig->moveDetective(move, {Point{double(via.x), double(via.y)}, Point{double(to.x), double(to.y)}});
  EXPECT_EQ(mark.described(), (std::vector<json>{ev("enableDetective", {{"target", 1}, {"enabled", true}}),
                                                 ev("toggleUndo", {{"enabled", true}})}));
  EXPECT_EQ(rig->pieces().detective(1).spot, 99);
  EXPECT_EQ(rig->pieces().detective(1).moves, 2);
  EXPECT_EQ(rig->undoDepth(), depth + 1);
  EXPECT_TRUE(rig->blocked(99));
  EXPECT_FALSE(rig->blocked(100));
  EXPECT_EQ(rig.detective(1)->x, from.x);  // the marker has yet to travel
  rig.settle();
  EXPECT_EQ(rig.detective(1)->x, to.x);
  EXPECT_EQ(rig.detective(1)->y, to.y);
  EXPECT_EQ(mark.count("toggleEndTurn"), 0);
}

TEST(DetectiveMoves, WithoutAnActiveDetectiveNothingMoves) {
  GameRig rig;
  detectivesSecondTurn(rig);
  const auto refused = rig->validMove(Side::Detective, 101);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.refused, Refusal::NoActiveDetective);
  EventMark mark(rig);
  rig->moveDetective(refused, {Point{1, 1}});
  EXPECT_TRUE(mark.names().empty());
  EXPECT_EQ(rig->pieces().detective(1).spot, 100);
}

TEST(DetectivePlacements, AnyCrossingTakesAPlacementWhichEndsThatDetectivesTurn) {
  GameRig rig(realBoard(), true);
  rig.beginGame(195);
  moveJackTo(rig, 1);
  endTurn(rig);
  moveDetectiveTo(rig, 1, 100);
  rig->setActiveDetective(2);
  EventMark mark(rig);
  // Crossing 100 already holds detective 1: a placement goes there all the same.
  const auto move = rig->validMove(Side::Detective, 100);
  ASSERT_TRUE(move);
  ASSERT_EQ(move.route.size(), 1u);
  EXPECT_EQ(move.route[0].detectiveSpot, 100);
  EXPECT_EQ(rig.consoleLines().back(), "[controller][validMove] Detective reveal clue");
  rig->moveDetective(move, {Point{double(rig->board().detective[99].x), double(rig->board().detective[99].y)}});
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("enableDetective", {{"target", 2}, {"enabled", true}}),
                               ev("toggleEndTurn", {{"enabled", false}}),
                               ev("enableDetective", {{"target", 2}, {"enabled", true}}),
                               ev("toggleUndo", {{"enabled", true}})}));
  const auto& d = *rig.detective(2);
  const auto& piece = rig->pieces().detective(2);
  EXPECT_TRUE(piece.inplay);
  EXPECT_EQ(piece.moves, 4);
  EXPECT_EQ(piece.spot, 100);
  // Put there at once, faded in over 100 ms.
  rig.step();
  EXPECT_EQ(d.x, rig->board().detective[99].x);
  EXPECT_LT(d.alpha, 1.0);
  rig.settle();
  EXPECT_EQ(d.alpha, 1.0);
  // No more moving or searching this turn.
  EXPECT_FALSE(rig->validMove(Side::Detective, 101));
  EXPECT_EQ(rig.consoleLines().back(), "[controller][validMove] Detective Limit reached: 4");
  // One detective leaving a shared crossing leaves it blocked by the other.
  endTurn(rig);
  EXPECT_TRUE(rig->blocked(100));
}

// Jack: crime on 1 (a crime token there), then into 26 through crossing 4
// (his trail token there). Detective 1 stands on crossing 3 (touching 1 and
// 7), detective 2 on 23 (touching 7 and 26).
void searchFixture(GameRig& rig) {
  openNightOne(rig, 195, 1, {3, 23, 200, 210, 230});
  moveJackTo(rig, 26);
  endTurn(rig);
}

struct SearchCase {
  const char* name;
  int detective;
  std::vector<int> movesFirst;  // crossings moved to first
  int searched;
  bool clue;
  bool arrest;
};

class Searches : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Searches, ASearchFindsWhatTheSpotShowsAndIsNeverAMove) {
  const SearchCase& c = GetParam();
  GameRig rig(realBoard(), true);
  searchFixture(rig);
  for (int crossing : c.movesFirst) moveDetectiveTo(rig, c.detective, crossing);
  rig->setActiveDetective(c.detective);
  const int movesBefore = rig->pieces().detective(c.detective).moves;
  const auto depth = rig->undoDepth();
  const auto records = rig->history().slot(1, 6).size();
  const auto lines = rig.consoleLines().size();
  EventMark mark(rig);
  EXPECT_FALSE(rig.tapJack(c.searched));  // a search gives no route
  std::vector<json> want;
  std::vector<std::string> wantLines;
  if (c.arrest) {
    want.push_back(ev("toggleArrestOverlay", {{"enabled", true}}));
    wantLines.push_back("[controller][validMove] Detective Arrest Jack");
  }
  if (c.clue) {
    want.push_back(ev("placeToken", {{"target", {{"id", c.searched}, {"type", "clue"}}}}));
    want.push_back(ev("toggleUndo", {{"enabled", true}}));
    want.push_back(ev("enableDetective", {{"target", c.detective}, {"enabled", true}}));
    wantLines.push_back("[controller][validMove] Detective Found clue");
  }
  EXPECT_EQ(mark.described(), want);
  EXPECT_EQ(std::vector<std::string>(rig.consoleLines().begin() + static_cast<std::ptrdiff_t>(lines),
                                     rig.consoleLines().end()),
            wantLines);
  const auto& slot = rig->history().slot(1, 6);
  if (c.clue) {
    EXPECT_EQ(rig->pieces().detective(c.detective).moves, 3);
    EXPECT_EQ(rig->undoDepth(), depth + 1);
    ASSERT_EQ(slot.size(), records + 1);
    EXPECT_EQ(slot.back().kind, RecordKind::PlaceClue);
    EXPECT_EQ(slot.back().toJson()["action"],
              (json{{"spot", c.searched}, {"current_player", "detective"}, {"active_detective", c.detective},
                    {"night_count", 1}, {"move_count", 6}, {"token", "jack"}}));
    // A crime scene keeps its crime token; Jack's trail gives way to the clue.
    EXPECT_EQ(rig.area(c.searched).token, c.searched == 1 ? TokenType::Crime : TokenType::Clue);
  } else {
    EXPECT_EQ(rig->pieces().detective(c.detective).moves, movesBefore);
    EXPECT_EQ(rig->undoDepth(), depth);
    EXPECT_EQ(slot.size(), records);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Search, Searches,
    ::testing::Values(
        // 1 shows the crime token; crossing 3 touches it.
        SearchCase{"crime_scene", 1, {}, 1, true, false},
        // 7 shows nothing and Jack is not there.
        SearchCase{"empty_spot", 1, {}, 7, false, false},
        // Jack stands on 26, next to crossing 23: the arrest choice, and his token is a clue.
        SearchCase{"jacks_spot", 2, {}, 26, true, true},
        // 26 does not touch crossing 3.
        SearchCase{"out_of_reach", 1, {}, 26, false, false},
        // Crossing 3 to 4 is one step (both touch 1); from 4, 26 is next door.
        SearchCase{"after_a_step", 1, {4}, 26, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Searches, NoSearchAtTheLimitOrOffTheBoard) {
  GameRig rig;
  searchFixture(rig);
  rig->setActiveDetective(1);
  rig.tapJack(1);  // a clue: detective 1's turn is over
  rig.settle();
  ASSERT_EQ(rig->pieces().detective(1).moves, 3);
  EventMark mark(rig);
  rig.tapJack(7);
  rig->setActiveDetective(1);
  EXPECT_FALSE(rig->validMove(Side::Jack, 1));
  EXPECT_EQ(mark.names(), std::vector<std::string>{"toggleDetective"});
  // On the detectives' first turn of a night nobody stands anywhere yet.
  GameRig fresh;
  fresh.beginGame(195);
  moveJackTo(fresh, 1);
  endTurn(fresh);
  fresh->setActiveDetective(1);
  EventMark none(fresh);
  EXPECT_FALSE(fresh->validMove(Side::Jack, 1));
  EXPECT_TRUE(none.names().empty());
  // And with nobody active, nothing either.
  GameRig idle;
  searchFixture(idle);
  EventMark quiet(idle);
  EXPECT_FALSE(idle->validMove(Side::Jack, 1));
  EXPECT_TRUE(quiet.names().empty());
}

TEST(Searches, ASearchMayFollowASmallMoveButNotEndAMoveAfterIt) {
  // After the clue the detective cannot move either.
  GameRig rig;
  searchFixture(rig);
  moveDetectiveTo(rig, 2, 4);  // one step from 23: both touch 26
  ASSERT_EQ(rig->pieces().detective(2).moves, 1);
  rig.tapJack(26);
  rig.settle();
  EXPECT_EQ(rig->pieces().detective(2).moves, 3);
  EXPECT_FALSE(rig->validMove(Side::Detective, 23));
}

}  // namespace
}  // namespace nt::game::testing
