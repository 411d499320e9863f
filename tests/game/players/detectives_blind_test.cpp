// The computer detectives cannot see Jack's secret: at many moments of real
// games, the game is given another secret that fits every public fact (a
// trail drawn among the fitting ones, so another spot for him and other
// unfound trail tokens, and another hideout), and every level of detectives
// decides the same on both. The table they are handed is the same, and a
// secret that does differ shows the test is not comparing a game with itself.
#include <random>

#include <gtest/gtest.h>

#include "game/knowledge/knowledge.h"
#include "game/knowledge/public_view.h"
#include "game/players/match.h"
#include "game/players/public_table.h"
#include "game/players/players_test_support.h"

namespace nt::game::testing {
namespace {

using players::Level;

// The same public game with Jack on another fitting trail and another hideout.
rules::GameState withOtherSecret(const rules::GameState& s, const std::vector<int>& trail, int hideout) {
  rules::GameState other = s;
  for (auto& token : other.tokens)
    if (token == rules::SpotToken::Trail) token = rules::SpotToken::None;
  for (std::size_t k = 1; k < trail.size(); ++k)
    if (other.tokens[static_cast<std::size_t>(trail[k])] == rules::SpotToken::None)
      other.tokens[static_cast<std::size_t>(trail[k])] = rules::SpotToken::Trail;
  other.jackPosition = static_cast<std::uint8_t>(trail.back());
  other.hideout = static_cast<std::uint8_t>(hideout);
  return other;
}

TEST(ComputerDetectives, DecideTheSameWhenOnlyJacksSecretDiffers) {
  const rules::Rules& r = realRules();
  const int games = envCount("NT_PLAYER_GAMES", 3);
  int compared = 0, secretsMoved = 0;
  for (int g = 0; g < games; ++g) {
    auto jack = players::makeJack(Level::Greedy, r);
    auto driver = players::makeDetectives(Level::Greedy, r);
    const auto game = players::playMatch(r, *jack, *driver, static_cast<std::uint64_t>(g) + 500, {40, 0});
    ASSERT_EQ(game.problem, "");
    knowledge::Knowledge known(r.routes());
    knowledge::PublicView view;
    rules::GameState s = r.newGame(rules::Mode::HiddenJack);
    std::mt19937_64 rng(static_cast<std::uint64_t>(g));
    for (std::size_t k = 0; k < game.played.size(); ++k) {
      const bool detectivesToDecide =
          s.phase == rules::Phase::DetectivesTurn || s.phase == rules::Phase::SearchQuestion;
      if (detectivesToDecide && s.jackInPlay && k % 3 == 0) {
        known.update(view);
        const auto trail = known.sampleTrail(rng);
        ASSERT_TRUE(trail.has_value());
        std::vector<int> hideouts;
        known.possibleHideouts().forEach([&](int h) { hideouts.push_back(h); });
        const int hideout = hideouts[std::uniform_int_distribution<std::size_t>(0, hideouts.size() - 1)(rng)];
        const rules::GameState other = withOtherSecret(s, *trail, hideout);
        secretsMoved += other.jackPosition != s.jackPosition;
        const auto table = players::PublicTable::of(s, view);
        const auto otherTable = players::PublicTable::of(other, view);
        ASSERT_EQ(table, otherTable);
        for (Level level : {Level::Random, Level::Greedy, Level::Strong}) {
          // Fresh players on each, so no memory of the game played is shared.
          auto one = players::makeDetectives(level, r);
          auto two = players::makeDetectives(level, r);
          const players::Decision d{players::decisionSeed(7, k), {80, 0}};
          EXPECT_EQ(one->decide(table, d), two->decide(otherTable, d))
              << players::levelName(level) << " detectives, game " << g << " action " << k;
        }
        ++compared;
      }
      const rules::GameState after = r.apply(s, game.played[k]);
      knowledge::observe(view, s, game.played[k], after);
      s = after;
    }
  }
  EXPECT_GT(compared, 0);
  EXPECT_GT(secretsMoved, 0) << "every drawn secret put Jack where he was";
}

}  // namespace
}  // namespace nt::game::testing
