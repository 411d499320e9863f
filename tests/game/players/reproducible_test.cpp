// Every decision follows from the game and its seed alone: the same seed
// and playouts give the same game, and at every action of a game a player
// made afresh (as for a resumed game) chooses what the game's own player
// chose, so a resumed game plays on as it would have.
#include <gtest/gtest.h>

#include "game/knowledge/public_view.h"
#include "game/players/match.h"
#include "game/players/players_test_support.h"
#include "game/players/search_slices.h"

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

// A decision spread over calls, a slice of playouts each (as the page
// thinks between frames), answers at its last call what one call answers,
// at every action of strong games; the calls before it say they are not done.
TEST(ComputerPlayers, ADecisionMadeInSlicesIsTheDecisionMadeAtOnce) {
  const rules::Rules& r = realRules();
  const players::Budget budget{300, 0};
  auto jack = players::makeJack(Level::Strong, r);
  auto detectives = players::makeDetectives(Level::Strong, r);
  int searched = 0;
  for (std::uint64_t seed : {41u, 42u, 43u, 44u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto game = players::playMatch(r, *jack, *detectives, seed, budget);
    ASSERT_EQ(game.problem, "");
    rules::GameState s = r.newGame(rules::Mode::HiddenJack);
    knowledge::PublicView view;
    for (std::size_t k = 0; k < game.played.size(); ++k) {
      const int slice = 7 + static_cast<int>(k % 3) * 61;  // 7, 68 or 129 playouts a call
      players::SearchSlices slices(slice);
      players::Decision d{players::decisionSeed(seed, k), budget, &slices};
      int calls = 0;
      rules::Action answer;
      do {
        slices.beginCall();
        answer = players::jacksDecision(s.phase) ? jack->decide(s, view, d)
                                                 : detectives->decide(players::PublicTable::of(s, view), d);
        ++calls;
      } while (slices.unfinished && calls < 1000);
      ASSERT_FALSE(slices.unfinished) << "action " << k;
      ASSERT_EQ(answer, game.played[k]) << "action " << k << " in slices of " << slice;
      if (!slices.searches.empty()) {
        ++searched;
        EXPECT_GE(calls, budget.iterations / slice) << "a search of " << budget.iterations << " took its slices";
      }
      const rules::GameState after = r.apply(s, game.played[k]);
      knowledge::observe(view, s, game.played[k], after);
      s = after;
    }
  }
  EXPECT_GT(searched, 10) << "decisions that searched";
}

}  // namespace
}  // namespace nt::game::testing
