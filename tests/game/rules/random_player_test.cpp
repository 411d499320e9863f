// The random player: every game of the model it plays reaches its end by
// the rules, also when Jack is hemmed in and all that is left to do is to
// choose a token and put it back.
#include <random>

#include <gtest/gtest.h>

#include "game/rules/random_player.h"
#include "game/support/game_rig.h"

namespace nt::game::rules {
namespace {

class RandomPlayer : public ::testing::Test {
 protected:
  RandomPlayer() : graph_(testing::realBoard()), rules_(graph_) {}

  GameState play(GameState s, std::initializer_list<Action> actions) {
    for (const Action& a : actions) {
      EXPECT_TRUE(rules_.isLegal(s, a)) << describe(a);
      s = rules_.apply(s, a);
    }
    return s;
  }
  static Action act(ActionKind k, int target = 0) { return Action{k, static_cast<std::uint8_t>(target)}; }

  BoardGraph graph_;
  Rules rules_;
};

TEST_F(RandomPlayer, EndsTheGameWhenJackIsHemmedIn) {
  using K = ActionKind;
  // JackSpot 189 lies by crossing 223 alone and has no alley: a detective
  // there leaves him no ordinary move, and without a carriage none at all.
  GameState s = play(rules_.newGame(Mode::HiddenJack), {act(K::ChooseHideout, 150), act(K::Kill), act(K::PlaceCrime, 189),
                                                        act(K::EndTurn)});
  const int places[] = {223, 1, 2, 3, 5};
  for (int i = 1; i <= 5; ++i) s = play(s, {act(K::SelectDetective, i), act(K::PlaceDetective, places[i - 1])});
  s = play(s, {act(K::EndTurn)});
  s.carriageCount = 0;
  s.carriageButton = CarriageButton::Off;
  ASSERT_EQ(s.phase, Phase::JackTurn);
  // The fixture is what it says: only the alley to take and put back.
  EXPECT_EQ(rules_.legalActions(s), (std::vector<Action>{act(K::ToggleAlley), act(K::EndGame)}));
  EXPECT_EQ(rules_.legalActions(play(s, {act(K::ToggleAlley)})),
            (std::vector<Action>{act(K::ToggleAlley), act(K::EndGame)}));

  std::vector<Action> buffer;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937_64 rng(seed);
    EXPECT_EQ(randomAction(rules_, s, rng, buffer), act(K::EndGame));
  }
  // With the carriage left he still has somewhere to go, and goes on.
  s.carriageCount = 1;
  s.carriageButton = CarriageButton::On;
  std::mt19937_64 rng(1);
  for (int i = 0; i < 20; ++i) EXPECT_NE(randomAction(rules_, s, rng, buffer), act(K::EndGame));
}

TEST_F(RandomPlayer, EveryGameEnds) {
  std::vector<Action> buffer;
  for (unsigned seed = 1; seed <= 500; ++seed) {
    std::mt19937_64 rng(seed);
    GameState s = rules_.newGame(seed % 2 ? Mode::HiddenJack : Mode::OpenBoard);
    int actions = 0;
    // Four nights of 20 moves come to a few hundred actions; many thousands is a loop.
    while (!s.over() && actions < 20000) {
      const Action a = randomAction(rules_, s, rng, buffer);
      ASSERT_TRUE(rules_.isLegal(s, a)) << "seed " << seed << ": " << describe(a);
      s = rules_.apply(s, a);
      ++actions;
    }
    ASSERT_TRUE(s.over()) << "seed " << seed << " still going after " << actions << " actions";
  }
}

}  // namespace
}  // namespace nt::game::rules
