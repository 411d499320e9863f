// Every decision follows from the game and its seed alone: the same seed
// and playouts give the same game, and at every action of a game a player
// made afresh (as for a resumed game) chooses what the game's own player
// chose, so a resumed game plays on as it would have.
#include <gtest/gtest.h>

#include "game/knowledge/public_view.h"
#include "game/players/match.h"
#include "game/players/players_test_support.h"

namespace nt::game::testing {
namespace {

using players::Level;

TEST(ComputerPlayers, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
  const rules::Rules& r = realRules();
  for (Level level : {Level::Greedy, Level::Strong}) {
    auto play = [&](std::uint64_t seed) {
      auto jack = players::makeJack(level, r);
      auto detectives = players::makeDetectives(level, r);
      return players::playMatch(r, *jack, *detectives, seed, {80, 0}).played;
    };
    EXPECT_EQ(play(21), play(21)) << players::levelName(level);
    EXPECT_NE(play(21), play(22)) << players::levelName(level);
  }
}

TEST(ComputerPlayers, AFreshPlayerChoosesAtEveryActionWhatTheGamesOwnPlayerChose) {
  const rules::Rules& r = realRules();
  const players::Budget budget{80, 0};
  for (Level level : {Level::Greedy, Level::Strong}) {
    auto jack = players::makeJack(level, r);
    auto detectives = players::makeDetectives(level, r);
    const std::uint64_t seed = 33;
    const auto game = players::playMatch(r, *jack, *detectives, seed, budget);
    ASSERT_EQ(game.problem, "");
    rules::GameState s = r.newGame(rules::Mode::HiddenJack);
    knowledge::PublicView view;
    for (std::size_t k = 0; k < game.played.size(); ++k) {
      const players::Decision d{players::decisionSeed(seed, k), budget};
      const rules::Action fresh = players::jacksDecision(s.phase)
                                      ? players::makeJack(level, r)->decide(s, view, d)
                                      : players::makeDetectives(level, r)->decide(players::PublicTable::of(s, view), d);
      ASSERT_EQ(fresh, game.played[k]) << players::levelName(level) << " at action " << k;
      const rules::GameState after = r.apply(s, game.played[k]);
      knowledge::observe(view, s, game.played[k], after);
      s = after;
    }
  }
}

}  // namespace
}  // namespace nt::game::testing
