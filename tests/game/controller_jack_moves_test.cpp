// Jack's moves: which taps the rules accept and the route each gives, the
// crime placements, the carriage and the alley through their whole cycle,
// the hideout offer, and a move split between its call and its arrival.
//
// The fixtures play in the board's north-west corner:
// - JackSpot 1 touches only crossings 3 and 4, so two detectives there
//   close every routed move out of it; its alley neighbours are 7 and 26.
// - JackSpot 26 touches crossings 4, 23 and 24 and shares ProxyPoint 1
//   with JackSpot 28.
// - JackSpot 8's alley neighbour 29 is not in 8's connected list.
#include <gtest/gtest.h>

#include "game/support/game_rig.h"
#include "game/support/rules_table.h"

namespace nt::game::testing {
namespace {

using namespace rules;
using nlohmann::json;

std::vector<int> crossingsOf(const Route& route) {
  std::vector<int> out;
  for (const auto& step : route) out.push_back(step.isProxy() ? -step.proxy->id : step.detectiveSpot);
  return out;
}

// Detectives on 3 and 4 (both crossings of JackSpot 1), the rest far away.
constexpr std::array<int, 5> kBoxInOne{3, 4, 200, 210, 230};
// Detectives on 4, 23 and 24, every crossing of JackSpot 26.
constexpr std::array<int, 5> kBoxInTwentySix{4, 23, 24, 200, 210};

enum class Token { None, Carriage, Alley };

struct JackTapCase {
  const char* name;
  int crime;                        // where Jack stands (his crime of night 1)
  std::array<int, 5> detectives;    // where the detectives stand
  Token token;                      // chosen before the tap
  int tapped;
  std::optional<std::vector<int>> route;  // crossings, -id for a ProxyPoint; none when refused
};

class JackTaps : public ::testing::TestWithParam<JackTapCase> {};

TEST_P(JackTaps, AcceptsExactlyTheMovesTheRulesAllow) {
  const JackTapCase& c = GetParam();
  GameRig rig;
  openNightOne(rig, 195, c.crime, c.detectives);
  ASSERT_EQ(rig->jackPosition(), c.crime);
  if (c.token == Token::Carriage) rig->toggleCarriage();
  if (c.token == Token::Alley) rig->toggleAlley();
  const auto before = rig->history().slot(1, 6).size();
  const auto move = rig->validMove(Side::Jack, c.tapped);
  EXPECT_EQ(rig->lastSpotId(), c.tapped);  // kept whatever the outcome
  EXPECT_EQ(move.side, Side::Jack);
  EXPECT_EQ(move.destination, c.tapped);
  if (!c.route) {
    EXPECT_FALSE(move);
    EXPECT_FALSE(move.record);
    EXPECT_EQ(rig->history().slot(1, 6).size(), before);  // a refused tap is not recorded
    return;
  }
  ASSERT_TRUE(move);
  EXPECT_EQ(crossingsOf(move.route), *c.route);
  const auto& slot = rig->history().slot(1, 6);
  ASSERT_EQ(slot.size(), before + 1);
  EXPECT_EQ(move.record, (RecordRef{1, 6, before}));  // the record the tap appended
  EXPECT_EQ(slot.back().kind, RecordKind::SpotTap);
  EXPECT_EQ(slot.back().action.spot, c.tapped);
  EXPECT_EQ(slot.back().action.token, "jack");
  EXPECT_EQ(slot.back().action.carriageTokenInplay, c.token == Token::Carriage ? c.crime : 0);
  EXPECT_EQ(slot.back().action.alleyTokenInplay, c.token == Token::Alley);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, JackTaps,
    ::testing::Values(
        // Free crossings: the shortest chain, from a crossing next to A to the first touching B.
        JackTapCase{"direct_one_crossing", 1, kFarCrossings, Token::None, 7, std::vector<int>{3}},
        JackTapCase{"three_crossings", 1, kFarCrossings, Token::None, 24, std::vector<int>{3, 2, 1}},
        JackTapCase{"other_side", 1, kFarCrossings, Token::None, 2, std::vector<int>{4, 5, 6}},
        // 195 is at the other end of the board: not in its connected list.
        JackTapCase{"not_connected", 1, kFarCrossings, Token::None, 195, std::nullopt},
        JackTapCase{"own_spot", 1, kFarCrossings, Token::None, 1, std::nullopt},
        // Both crossings of 1 held by detectives.
        JackTapCase{"blocked_7", 1, kBoxInOne, Token::None, 7, std::nullopt},
        JackTapCase{"blocked_26", 1, kBoxInOne, Token::None, 26, std::nullopt},
        JackTapCase{"blocked_2", 1, kBoxInOne, Token::None, 2, std::nullopt},
        // The carriage passes crossings where detectives stand.
        JackTapCase{"carriage_7", 1, kBoxInOne, Token::Carriage, 7, std::vector<int>{3}},
        JackTapCase{"carriage_2", 1, kBoxInOne, Token::Carriage, 2, std::vector<int>{4, 5, 6}},
        // The alley goes straight to a neighbour, blockades or not.
        JackTapCase{"alley_7", 1, kBoxInOne, Token::Alley, 7, std::vector<int>{}},
        JackTapCase{"alley_26", 1, kBoxInOne, Token::Alley, 26, std::vector<int>{}},
        JackTapCase{"alley_not_neighbour_blocked", 1, kBoxInOne, Token::Alley, 2, std::nullopt},
        // A routed move is still allowed with the alley chosen.
        JackTapCase{"alley_routed", 1, kFarCrossings, Token::Alley, 2, std::vector<int>{4, 5, 6}},
        // 29 is an alley neighbour of 8 without being connected to it.
        JackTapCase{"alley_unconnected_neighbour", 8, kFarCrossings, Token::Alley, 29, std::vector<int>{}},
        JackTapCase{"unconnected_neighbour_no_alley", 8, kFarCrossings, Token::None, 29, std::nullopt},
        // ProxyPoint 1 joins 26 and 28 whatever is blocked; nothing else leaves 26.
        JackTapCase{"proxy", 26, kBoxInTwentySix, Token::None, 28, std::vector<int>{-1}},
        JackTapCase{"proxy_free", 26, kFarCrossings, Token::None, 28, std::vector<int>{-1}},
        JackTapCase{"boxed_26_to_7", 26, kBoxInTwentySix, Token::None, 7, std::nullopt},
        JackTapCase{"boxed_26_to_1", 26, kBoxInTwentySix, Token::None, 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JackMoves, ADetectiveTapOnJacksTurnIsNoMove) {
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  EXPECT_FALSE(rig->validMove(Side::Detective, 3));
  EXPECT_EQ(rig->lastSpotId(), 3);
}

TEST(JackMoves, AConnectionMissingFromTheDestinationsListRefusesTheMove) {
  // The same board without 1 and 7 joined: crossing 3 still touches both,
  // but a move needs the destination's connected list to name the start.
  auto board = std::make_shared<BoardData>(*realBoard());
  auto drop = [](std::vector<int>& list, int v) { std::erase(list, v); };
  drop(board->jack[0].connected, 7);
  drop(board->jack[6].connected, 1);
  GameRig rig(board);
  openNightOne(rig, 195, 1, kFarCrossings);
  EXPECT_FALSE(rig->validMove(Side::Jack, 7));
  EXPECT_TRUE(rig->validMove(Side::Jack, 26));
}

TEST(JackMoves, OneMoveATurnWithoutACarriage) {
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  moveJackTo(rig, 7);
  ASSERT_EQ(rig->pieces().jack.moves, 1);
  for (int spot : {1, 6, 24, 25, 26, 35}) EXPECT_FALSE(rig->validMove(Side::Jack, spot)) << spot;
}

TEST(JackMoves, CrimesGoAnywhereButWhereJackEnteredPlayBefore) {
  GameRig rig;
  rig.beginGame(195);
  EventMark mark(rig);
  const auto move = rig->validMove(Side::Jack, 1);
  ASSERT_TRUE(move);
  EXPECT_TRUE(move.route.empty());
  rig->moveJack(move, {Point{381, 69}});
  rig.settle();
  EXPECT_FALSE(rig->validMove(Side::Jack, 26));  // his turn is used
  EXPECT_EQ(rig->crimeCount(), 1);
  EXPECT_EQ(rig->crimeSpots(), std::vector<int>{1});
  EXPECT_EQ(mark.fieldsOf("placeToken"), (std::vector<json>{{{"target", {{"id", 1}, {"type", "crime"}}}}}));
  EXPECT_EQ(mark.fieldsOf("updateMoveTrack"),
            (std::vector<json>{{{"spot", 1}, {"turn", 5}, {"night", 1}, {"token", false}}}));
  // Next night, JackSpot 1 is refused for a crime; another spot is not.
  rig->enterHideout();
  rig.settle();
  rig->start(5);
  EXPECT_FALSE(rig->validMove(Side::Jack, 1));
  EXPECT_TRUE(rig->validMove(Side::Jack, 26));
}

TEST(JackMoves, ATapDuringTheFlashOfAnAcceptedOneHandsThatMoveOverFirst) {
  // The map flashes an accepted tap for 160 ms before it calls the move; a
  // tap judged meanwhile first makes the map hand the pending move over, so
  // it is judged on the state after that move.
  GameRig rig;
  rig.beginGame(195);
  ASSERT_TRUE(rig.tapJack(1));
  ASSERT_TRUE(rig.flashPending());
  EXPECT_FALSE(rig->validMove(Side::Jack, 26));
  EXPECT_FALSE(rig.flashPending());
  rig.settle();
  EXPECT_EQ(rig->crimeSpots(), std::vector<int>{1});
  EXPECT_EQ(rig->jackPosition(), 1);
  EXPECT_EQ(rig->history().slot(1, 5).size(), 1u);
}

TEST(JackMoves, TheMoveIsSplitBetweenTheCallAndTheArrival) {
  // 1 to 7 passes crossing 3: (381,69) to (356,117) is 48 units on y, 96 ms;
  // on to (395,180) 63 units, 126 ms: 222 ms in all.
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  const auto depth = rig->undoDepth();
  const auto move = rig->validMove(Side::Jack, 7);
  ASSERT_TRUE(move);
  EventMark mark(rig);
  rig->moveJack(move, {Point{356, 117}, Point{395, 180}});
  // At the call: only the move counter.
  EXPECT_EQ(rig->pieces().jack.moves, 1);
  EXPECT_EQ(rig->jackPosition(), 1);
  EXPECT_EQ(rig->undoDepth(), depth);
  EXPECT_TRUE(mark.names().empty());
  EXPECT_TRUE(rig->moveInProgress());
  rig.advance(96 - 17);
  EXPECT_GT(rig.jack()->y, 69);
  EXPECT_LT(rig.jack()->y, 117);
  rig.advance(200 - 79);
  EXPECT_GT(rig.jack()->y, 117);
  EXPECT_LT(rig.jack()->y, 180);
  EXPECT_TRUE(mark.names().empty());
  rig.advance(40);
  // At the arrival: the token, the move track, the push and the end-turn check.
  EXPECT_EQ(rig.jack()->x, 395);
  EXPECT_EQ(rig.jack()->y, 180);
  EXPECT_EQ(rig->jackPosition(), 7);
  EXPECT_EQ(rig->undoDepth(), depth + 1);
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("placeToken", {{"target", {{"id", 7}, {"type", "jack"}}}}),
                               ev("updateMoveTrack", {{"spot", 7}, {"turn", 6}, {"night", 1}, {"token", false}}),
                               ev("toggleUndo", {{"enabled", true}}), ev("toggleEndTurn", {{"enabled", true}})}));
}

TEST(JackMoves, ALaterTapNeverRedirectsAMoveOnItsWay) {
  // The carriage lets a second tap be accepted while the first leg of the
  // carriage move (1 to 7) is still under way: the first leg lands on 7,
  // then the second goes on to 25.
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  rig->toggleCarriage();
  const auto first = rig->validMove(Side::Jack, 7);
  ASSERT_TRUE(first);
  rig->moveJack(first, {Point{356, 117}, Point{395, 180}});
  rig.step(2);
  ASSERT_TRUE(rig->moveInProgress());
  // The second leg's tap, judged while the first is moving.
  const auto second = rig->validMove(Side::Jack, 25);
  ASSERT_TRUE(second);
  EXPECT_EQ(rig->jackPosition(), 7);  // the first leg has landed where it was going
  EXPECT_EQ(rig.area(7).token, TokenType::Jack);
  rig->moveJack(second, {Point{348, 245}, Point{300, 310}});
  // A refused tap in the middle of the journey changes nothing of it.
  rig.step(2);
  EXPECT_FALSE(rig->validMove(Side::Jack, 24));
  rig.settle();
  EXPECT_EQ(rig->jackPosition(), 25);
  EXPECT_EQ(rig.jack()->x, 300);
  EXPECT_EQ(rig.jack()->y, 310);
  EXPECT_EQ(rig.area(25).token, TokenType::Jack);
  EXPECT_FALSE(rig.area(24).token);
}

TEST(JackMoves, TheCarriageThroughItsWholeCycle) {
  GameRig rig;
  openNightOne(rig, 195, 1, kBoxInOne);
  EventMark mark(rig);
  rig->toggleCarriage();
  EXPECT_EQ(mark.described(), (std::vector<json>{ev("toggleCarriage", {{"enabled", true}})}));
  EXPECT_EQ(rig->carriageActive(), 1);

  // First leg, through crossing 3 where detective 1 stands.
  mark.reset();
  moveJackTo(rig, 7);
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("placeToken", {{"target", {{"id", 7}, {"type", "jack"}}}}),
                               ev("enableAlley", {{"enabled", false}}), ev("lockCarriage", {{"enabled", true}}),
                               ev("updateMoveTrack", {{"spot", 7}, {"turn", 6}, {"night", 1}, {"token", "carriage"}}),
                               ev("toggleUndo", {{"enabled", true}}), ev("toggleEndTurn", {{"enabled", false}})}));
  EXPECT_EQ(rig->pieces().jack.moves, 1);
  EXPECT_EQ(rig->carriageActive(), 1);
  // The second leg may not go back to where the carriage move began.
  EXPECT_FALSE(rig->validMove(Side::Jack, 1));

  mark.reset();
  moveJackTo(rig, 25);
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("placeToken", {{"target", {{"id", 25}, {"type", "jack"}}}}),
                               ev("setCarriageCount", {{"count", 2}}), ev("toggleCarriage", {{"enabled", false}}),
                               ev("enableCarriage", {{"enabled", false}}), ev("enableAlley", {{"enabled", false}}),
                               ev("setMoveCount", {{"count", 7}}), ev("enableCarriage", {{"enabled", false}}),
                               ev("updateMoveTrack", {{"spot", 25}, {"turn", 7}, {"night", 1}, {"token", false}}),
                               ev("toggleUndo", {{"enabled", true}}), ev("toggleEndTurn", {{"enabled", true}})}));
  EXPECT_EQ(rig->moveCount(), 7);
  EXPECT_EQ(rig->carriageCount(), 2);
  EXPECT_EQ(rig->carriageActive(), 0);
  EXPECT_EQ(rig->pieces().jack.moves, 2);
  EXPECT_EQ(rig->replayCursor(), 1);
  // Two legs in slot 6, the turn change goes into slot 7.
  EXPECT_EQ(rig->history().slot(1, 6).size(), 2u);
  EXPECT_FALSE(rig->validMove(Side::Jack, 24));  // the turn is done
  endTurn(rig);
  EXPECT_EQ(rig->history().slot(1, 7).size(), 1u);
}

TEST(JackMoves, ACarriageOnMoveTwentyRaisesTheCountWithoutAnnouncingIt) {
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings, 1);
  playRoundsUntil(rig, 20);
  const int from = rig->jackPosition();
  rig->toggleCarriage();
  moveJackTo(rig, from == 1 ? 7 : 1);
  EventMark mark(rig);
  // On from 7 to 25 (through crossing 41), or from 1 to 24 (through 3, 2, 1).
  moveJackTo(rig, from == 1 ? 25 : 24);
  EXPECT_EQ(rig->moveCount(), 21);
  EXPECT_EQ(mark.count("setMoveCount"), 0);
  EXPECT_EQ(rig->carriageCount(), 2);
  // Ending the turn now ends the game.
  endTurn(rig);
  EXPECT_EQ(rig.last("toggleRound"), (json{{"winner", "detective"}}));
}

TEST(JackMoves, ACarriageChosenAfterAnOrdinaryMoveGivesOneMoreMove) {
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  moveJackTo(rig, 7);
  rig->toggleCarriage();
  EXPECT_EQ(rig->carriageActive(), 7);
  EXPECT_FALSE(rig->validMove(Side::Jack, 7));
  moveJackTo(rig, 25);  // handled as the carriage's second move
  EXPECT_EQ(rig->moveCount(), 7);
  EXPECT_EQ(rig->carriageCount(), 2);
  EXPECT_FALSE(rig->validMove(Side::Jack, 24));
}

TEST(JackMoves, TheAlleyThroughItsWholeCycle) {
  GameRig rig;
  openNightOne(rig, 195, 1, kBoxInOne);
  EventMark mark(rig);
  rig->toggleAlley();
  EXPECT_EQ(mark.described(), (std::vector<json>{ev("toggleAlley", {{"enabled", true}})}));
  EXPECT_TRUE(rig->alleyActive());
  mark.reset();
  moveJackTo(rig, 7);
  EXPECT_EQ(mark.described(),
            (std::vector<json>{ev("placeToken", {{"target", {{"id", 7}, {"type", "jack"}}}}),
                               ev("updateMoveTrack", {{"spot", 7}, {"turn", 6}, {"night", 1}, {"token", "alley"}}),
                               ev("setAlleyCount", {{"count", 1}}), ev("toggleAlley", {{"enabled", false}}),
                               ev("enableCarriage", {{"enabled", false}}), ev("enableAlley", {{"enabled", false}}),
                               ev("enableAlley", {{"enabled", false}}), ev("enableCarriage", {{"enabled", false}}),
                               ev("toggleUndo", {{"enabled", true}}), ev("toggleEndTurn", {{"enabled", true}})}));
  EXPECT_EQ(rig->alleyCount(), 1);
  EXPECT_FALSE(rig->alleyActive());
  EXPECT_EQ(rig->moveCount(), 6);
  EXPECT_EQ(rig->jackPosition(), 7);
  // The marker went straight there.
  EXPECT_EQ(rig.jack()->x, 395);
  EXPECT_EQ(rig.jack()->y, 180);
}

TEST(JackMoves, AnAlleyChosenForARoutedMoveIsSpentAllTheSame) {
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  rig->toggleAlley();
  moveJackTo(rig, 2);  // through crossings 4, 5 and 6, not an alley neighbour of 1
  EXPECT_EQ(rig->alleyCount(), 1);
  EXPECT_EQ(rig.last("updateMoveTrack")["token"], "alley");
}

struct SelectCase {
  const char* name;
  std::vector<std::string> taps;  // "carriage" / "alley", in order
  int carriageActive;
  bool alleyActive;
  std::vector<json> events;
};

class TokenSelection : public ::testing::TestWithParam<SelectCase> {};

TEST_P(TokenSelection, ChoosingAndDroppingTokens) {
  const SelectCase& c = GetParam();
  GameRig rig;
  openNightOne(rig, 195, 1, kFarCrossings);
  EventMark mark(rig);
  for (const auto& t : c.taps) t == "carriage" ? rig->toggleCarriage() : rig->toggleAlley();
  EXPECT_EQ(rig->carriageActive(), c.carriageActive);
  EXPECT_EQ(rig->alleyActive(), c.alleyActive);
  EXPECT_EQ(mark.described(), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenSelection,
    ::testing::Values(
        SelectCase{"carriage_on", {"carriage"}, 1, false, {ev("toggleCarriage", {{"enabled", true}})}},
        SelectCase{"carriage_off",
                   {"carriage", "carriage"},
                   0,
                   false,
                   {ev("toggleCarriage", {{"enabled", true}}), ev("toggleCarriage", {{"enabled", false}})}},
        SelectCase{"alley_on", {"alley"}, 0, true, {ev("toggleAlley", {{"enabled", true}})}},
        SelectCase{"alley_off",
                   {"alley", "alley"},
                   0,
                   false,
                   {ev("toggleAlley", {{"enabled", true}}), ev("toggleAlley", {{"enabled", false}})}},
        SelectCase{"carriage_replaces_alley",
                   {"alley", "carriage"},
                   1,
                   false,
                   {ev("toggleAlley", {{"enabled", true}}), ev("toggleCarriage", {{"enabled", true}}),
                    ev("toggleAlley", {{"enabled", false}})}},
        SelectCase{"alley_replaces_carriage",
                   {"carriage", "alley"},
                   0,
                   true,
                   {ev("toggleCarriage", {{"enabled", true}}), ev("toggleAlley", {{"enabled", true}}),
                    ev("toggleCarriage", {{"enabled", false}})}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JackTokens, AButtonTheHudShowsOffChoosesNothing) {
  // The buttons are the rules' too: between the carriage's two legs it is
  // locked (putting it back would leave the first leg a free move), and an
  // alley move turns both off for the rest of the turn.
  GameRig rig;
  openNightOne(rig, 195, 1, kBoxInOne);
  rig->toggleCarriage();
  moveJackTo(rig, 7);
  ASSERT_EQ(rig.last("lockCarriage"), (json{{"enabled", true}}));
  EventMark locked(rig);
  rig->toggleCarriage();
  rig->toggleAlley();
  EXPECT_TRUE(locked.names().empty());
  EXPECT_EQ(rig->carriageActive(), 1);
  EXPECT_FALSE(rig->alleyActive());

  GameRig alley;
  openNightOne(alley, 195, 1, kFarCrossings);
  alley->toggleAlley();
  moveJackTo(alley, 7);
  ASSERT_EQ(alley->alleyCount(), 1);
  EventMark off(alley);
  alley->toggleCarriage();
  alley->toggleAlley();
  EXPECT_TRUE(off.names().empty());
  EXPECT_EQ(alley->carriageActive(), 0);
  EXPECT_FALSE(alley->alleyActive());
  // The next turn of his shows them again.
  endTurn(alley);
  endTurn(alley);
  alley->toggleCarriage();
  EXPECT_EQ(alley->carriageActive(), 7);
}

TEST(JackTokens, NothingIsChosenWhileJackIsOutOfPlayOrOutOfTokens) {
  GameRig rig;
  rig.beginGame(195);
  EventMark mark(rig);
  rig->toggleCarriage();
  rig->toggleAlley();
  EXPECT_TRUE(mark.names().empty());
  EXPECT_EQ(rig->carriageActive(), 0);
  EXPECT_FALSE(rig->alleyActive());

  // Both alleys of night 1 spent (1 and 7 are each other's neighbours).
  GameRig spent;
  openNightOne(spent, 195, 1, kFarCrossings);
  for (int target : {7, 1}) {
    spent->toggleAlley();
    moveJackTo(spent, target);
    endTurn(spent);
    endTurn(spent);
  }
  ASSERT_EQ(spent->alleyCount(), 0);
  // On the detectives' turn neither token can be chosen, so none is in use
  // through their turn (a tap can reach a button just as the turn passes).
  endTurn(spent);
  ASSERT_EQ(spent->currentPlayer(), Side::Detective);
  EventMark off(spent);
  spent->toggleCarriage();
  EXPECT_TRUE(off.names().empty());
  EXPECT_EQ(spent->carriageActive(), 0);
  spent->undo();
  spent.settle();
  EventMark after(spent);
  spent->toggleAlley();
  EXPECT_TRUE(after.names().empty());
  EXPECT_FALSE(spent->alleyActive());
}

struct HideoutCase {
  const char* name;
  int hideout;
  int crime;
  Token token;
  std::vector<int> moves;  // Jack's moves in his first turn in play
  bool offered;
};

class HideoutOffer : public ::testing::TestWithParam<HideoutCase> {};

TEST_P(HideoutOffer, OnlyAnOrdinaryMoveHomeOffersTheHideout) {
  const HideoutCase& c = GetParam();
  GameRig rig;
  rig.beginGame(c.hideout);
  moveJackTo(rig, c.crime);
  if (c.moves.empty()) {
    EXPECT_EQ(rig.count("enableHideout"), 0);
    return;
  }
  endTurn(rig);
  placeDetectives(rig, kFarCrossings);
  endTurn(rig);
  if (c.token == Token::Carriage) rig->toggleCarriage();
  if (c.token == Token::Alley) rig->toggleAlley();
  EventMark mark(rig);
  for (int spot : c.moves) moveJackTo(rig, spot);
  const std::vector<json> offer{{{"enabled", true}}};
  EXPECT_EQ(mark.fieldsOf("enableHideout"), c.offered ? offer : std::vector<json>{});
}

INSTANTIATE_TEST_SUITE_P(
    Hideout, HideoutOffer,
    ::testing::Values(
        // 1 and 26 share crossing 4 and are alley neighbours.
        HideoutCase{"ordinary", 26, 1, Token::None, {26}, true},
        HideoutCase{"alley", 26, 1, Token::Alley, {26}, false},
        HideoutCase{"carriage_first_leg", 26, 1, Token::Carriage, {26}, false},
        // 1 to 7, then on to 26 through crossing 23.
        HideoutCase{"carriage_second_leg", 26, 1, Token::Carriage, {7, 26}, false},
        HideoutCase{"crime_on_hideout", 26, 26, Token::None, {}, false},
        HideoutCase{"elsewhere", 26, 1, Token::None, {7}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nt::game::testing
