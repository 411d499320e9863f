// The random player and the playout player: every game of the model they
// play reaches its end by the rules, also when Jack is hemmed in and all
// that is left to do is to choose a token and put it back; the playout
// player draws only legal actions, and every one its rule allows.
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "game/rules/playout_policy.h"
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
  // JackSpot 189 lies by crossing 223 alone and has no alley: a detective
  // there leaves him no ordinary move, and without a carriage none at all.
  GameState hemmedInJack() {
    using K = ActionKind;
    GameState s = play(rules_.newGame(Mode::HiddenJack), {act(K::ChooseHideout, 150), act(K::Kill),
                                                          act(K::PlaceCrime, 189), act(K::EndTurn)});
    const int places[] = {223, 1, 2, 3, 5};
    for (int i = 1; i <= 5; ++i) s = play(s, {act(K::SelectDetective, i), act(K::PlaceDetective, places[i - 1])});
    s = play(s, {act(K::EndTurn)});
    s.carriageCount = 0;
    s.carriageButton = CarriageButton::Off;
    EXPECT_EQ(s.phase, Phase::JackTurn);
    // The fixture is what it says: only the alley to take and put back.
    EXPECT_EQ(rules_.legalActions(s), (std::vector<Action>{act(K::ToggleAlley), act(K::EndGame)}));
    EXPECT_EQ(rules_.legalActions(play(s, {act(K::ToggleAlley)})),
              (std::vector<Action>{act(K::ToggleAlley), act(K::EndGame)}));
    return s;
  }
  static Action act(ActionKind k, int target = 0) { return Action{k, static_cast<std::uint8_t>(target)}; }

  BoardGraph graph_;
  Rules rules_;
};

TEST_F(RandomPlayer, EndsTheGameWhenJackIsHemmedIn) {
  using K = ActionKind;
  GameState s = hemmedInJack();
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

namespace nt::game::rules {
namespace {

using PlayoutPlayer = RandomPlayer;

TEST_F(PlayoutPlayer, EndsTheGameWhenJackIsHemmedIn) {
  using K = ActionKind;
  const GameState s = hemmedInJack();
  GameState alleyTaken = s;
  rules_.applyInPlace(alleyTaken, act(K::ToggleAlley));
  GameState withCarriage = s;
  withCarriage.carriageCount = 1;
  withCarriage.carriageButton = CarriageButton::On;
  const struct {
    const char* name;
    GameState state;
    Action expected;
  } cases[] = {
      {"no token leaves a move", s, act(K::EndGame)},
      // Not a state it leads to, but one it may be handed.
      {"the alley taken and no move with it", alleyTaken, act(K::ToggleAlley)},
      {"the carriage leaves a move", withCarriage, act(K::ToggleCarriage)},
  };
  for (const auto& c : cases)
    for (unsigned seed = 1; seed <= 20; ++seed) {
      std::mt19937_64 rng(seed);
      EXPECT_EQ(playoutAction(rules_, c.state, rng), c.expected) << c.name << ", seed " << seed;
    }
}

// Whole games: each action legal, no token put back while it leaves a move,
// and the game over within a few hundred actions.
TEST_F(PlayoutPlayer, PlaysOnlyLegalActionsToTheEnd) {
  for (unsigned seed = 1; seed <= 500; ++seed) {
    std::mt19937_64 rng(seed);
    GameState s = rules_.newGame(seed % 2 ? Mode::HiddenJack : Mode::OpenBoard);
    int actions = 0;
    while (!s.over() && actions < 20000) {
      const Action a = playoutAction(rules_, s, rng);
      ASSERT_TRUE(rules_.isLegal(s, a)) << "seed " << seed << ": " << describe(a);
      const bool putsBack = (a.kind == ActionKind::ToggleCarriage && s.carriageActive) ||
                            (a.kind == ActionKind::ToggleAlley && s.alleyActive);
      ASSERT_FALSE(putsBack && rules_.jackDestinations(s).any()) << "seed " << seed << ": " << describe(a);
      rules_.applyInPlace(s, a);
      ++actions;
    }
    ASSERT_TRUE(s.over()) << "seed " << seed << " still going after " << actions << " actions";
  }
}

// Over many draws from one state, what it plays is every legal action but
// those its rule leaves out: ending the game while anything else can be
// done, putting a token back, choosing one that leaves no move. A slip in
// drawing the k-th destination or in skipping the selected detective shows
// as an action never drawn or one not listed.
TEST_F(PlayoutPlayer, DrawsEveryActionItsRuleAllows) {
  std::vector<GameState> states;
  std::vector<Action> buffer;
  for (unsigned g = 0; g < 6; ++g) {
    std::mt19937_64 rng(g + 11);
    GameState s = rules_.newGame(g % 2 ? Mode::HiddenJack : Mode::OpenBoard);
    for (int step = 0; !s.over(); ++step) {
      if (step % 13 == 0) states.push_back(s);
      rules_.applyInPlace(s, randomAction(rules_, s, rng, buffer));
    }
  }
  std::mt19937_64 rng(5);
  for (const GameState& s : states) {
    const std::vector<Action> legal = rules_.legalActions(s);
    std::set<std::pair<int, int>> allowed, drawn;
    for (const Action& a : legal) {
      const bool toggle = a.kind == ActionKind::ToggleCarriage || a.kind == ActionKind::ToggleAlley;
      if (a.kind == ActionKind::EndGame && legal.size() > 1) continue;
      if (toggle && (s.carriageActive || s.alleyActive)) continue;
      if (toggle && !rules_.jackDestinations(rules_.apply(s, a)).any()) continue;
      allowed.insert({static_cast<int>(a.kind), a.target});
    }
    for (int i = 0; i < 30000; ++i) {
      const Action a = playoutAction(rules_, s, rng);
      drawn.insert({static_cast<int>(a.kind), a.target});
    }
    ASSERT_EQ(drawn, allowed) << "phase " << static_cast<int>(s.phase) << ", " << legal.size() << " legal";
  }
  // The sample holds the turns of both sides with their many kinds.
  std::set<Phase> sampled;
  for (const GameState& s : states) sampled.insert(s.phase);
  EXPECT_TRUE(sampled.contains(Phase::JackTurn) && sampled.contains(Phase::DetectivesTurn));
}

}  // namespace
}  // namespace nt::game::rules
