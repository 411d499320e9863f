// The rules' judgement of a tap (what the controller asks before it takes
// one) agrees with their list of actions: over random games of the model,
// in every turn, a tap on each JackSpot and each crossing is accepted
// exactly when legalActions lists it, as the same action, and a refused
// one always says why. The reasons themselves are the controller's tests'
// (controller_refusals_test.cpp), which judge through these rules.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "game/rules/random_player.h"
#include "game/rules/state_text.h"
#include "game/support/game_rig.h"

namespace nt::game::rules {
namespace {

bool isTap(ActionKind k) {
  return k == ActionKind::ChooseHideout || k == ActionKind::PlaceCrime || k == ActionKind::MoveJack ||
         k == ActionKind::PlaceDetective || k == ActionKind::MoveDetective;
}

// A random game that runs for home: Jack takes his hideout whenever he can
// and is never arrested, so the games see the later nights (their earlier
// crime scenes, night 3's two crimes).
Action nextAction(const Rules& rules, const GameState& s, std::mt19937_64& rng, std::vector<Action>& buffer) {
  const Action home{ActionKind::MoveJack, s.hideout};
  const auto legal = rules.legalActions(s);
  for (const Action& a : {Action{ActionKind::EnterHideout}, home, Action{ActionKind::AnswerClue}})
    if (std::find(legal.begin(), legal.end(), a) != legal.end()) return a;
  return randomAction(rules, s, rng, buffer);
}

TEST(TapJudgement, AcceptsExactlyTheTapsTheRulesList) {
  const BoardGraph graph(game::testing::realBoard());
  const Rules rules(graph);
  std::vector<Action> buffer, legal;
  int statesJudged = 0, refusals = 0, nightsReached = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937_64 rng(seed);
    GameState s = rules.newGame(seed % 2 ? Mode::OpenBoard : Mode::HiddenJack);
    for (int step = 0; step < 4000 && !s.over(); ++step) {
      const bool turn = s.phase == Phase::ChooseHideout || s.phase == Phase::JackTurn || s.phase == Phase::DetectivesTurn;
      if (turn) {
        ++statesJudged;
        rules.legalActions(s, legal);
        auto judgeAll = [&](Side side, int count) {
          for (int spot = 0; spot <= count + 1; ++spot) {
            const auto verdict = rules.judgeTap(s, side, spot);
            const auto listed = std::find_if(legal.begin(), legal.end(), [&](const Action& a) {
              return isTap(a.kind) && a.target == spot &&
                     (side == Side::Jack) == (a.kind == ActionKind::ChooseHideout || a.kind == ActionKind::PlaceCrime ||
                                              a.kind == ActionKind::MoveJack);
            });
            if (listed != legal.end()) {
              ASSERT_FALSE(verdict.refused) << sideName(side) << " tap on " << spot << " is listed but refused\n  "
                                            << testing::stateText(s);
              ASSERT_EQ(verdict.action, *listed) << testing::stateText(s);
            } else {
              ASSERT_TRUE(verdict.refused) << sideName(side) << " tap on " << spot << " is not listed but taken as "
                                           << describe(verdict.action) << "\n  " << testing::stateText(s);
              ++refusals;
            }
          }
        };
        judgeAll(Side::Jack, graph.jackCount());
        judgeAll(Side::Detective, graph.detectiveCount());
      }
      s = rules.apply(s, nextAction(rules, s, rng, buffer));
    }
    nightsReached = std::max<int>(nightsReached, s.night);
  }
  EXPECT_GT(statesJudged, 2000);
  EXPECT_GT(refusals, 0);
  EXPECT_GE(nightsReached, 3);
}

TEST(TapJudgement, SearchesReachTheSpotsBesideTheSelectedDetectiveWhileItHasStepsLeft) {
  const BoardGraph graph(game::testing::realBoard());
  const Rules rules(graph);
  using K = ActionKind;
  auto act = [](K k, int target = 0) { return Action{k, static_cast<std::uint8_t>(target)}; };
  GameState s = rules.newGame(Mode::HiddenJack);
  for (const Action& a : {act(K::ChooseHideout, 150), act(K::Kill), act(K::PlaceCrime, 189), act(K::EndTurn)})
    s = rules.apply(s, a);
  EXPECT_TRUE(rules.searchReach(s).none());  // none selected
  s = rules.apply(s, act(K::SelectDetective, 1));
  EXPECT_TRUE(rules.searchReach(s).none());  // not on the board
  s = rules.apply(s, act(K::PlaceDetective, 223));
  EXPECT_TRUE(rules.searchReach(s).none());  // the placement was its turn
  s.detective(1).moves = 2;
  SpotSet beside;
  for (int j : graph.detective(223).jacks) beside.set(j);
  ASSERT_TRUE(beside.any());
  EXPECT_EQ(rules.searchReach(s), beside);
  s.currentPlayer = Side::Jack;
  EXPECT_TRUE(rules.searchReach(s).none());  // not on Jack's turn
}

}  // namespace
}  // namespace nt::game::rules
