// The computer players never choose an action the rules refuse: whole games
// between every pairing of levels, and single decisions in states random
// play reaches that the players' own games seldom do (a token chosen, the
// hideout offered, a question standing, a detective half way through its
// steps). NT_PLAYER_GAMES=N plays N games a pairing (a few by default).
#include <random>

#include <gtest/gtest.h>

#include "game/knowledge/public_view.h"
#include "game/players/match.h"
#include "game/rules/random_player.h"
#include "game/players/players_test_support.h"

namespace nt::game::testing {
namespace {

using players::Level;

constexpr Level kLevels[] = {Level::Random, Level::Greedy, Level::Strong};

TEST(ComputerPlayers, EveryPairingPlaysLegalGamesToTheirEnd) {
  const rules::Rules& r = realRules();
  const int games = envCount("NT_PLAYER_GAMES", 3);
  int decisions = 0;
  for (Level jackLevel : kLevels)
    for (Level detectiveLevel : kLevels) {
      auto jack = players::makeJack(jackLevel, r);
      auto detectives = players::makeDetectives(detectiveLevel, r);
      for (int g = 0; g < games; ++g) {
        SCOPED_TRACE(std::string(players::levelName(jackLevel)) + " Jack, " +
                     std::string(players::levelName(detectiveLevel)) + " detectives, seed " + std::to_string(g));
        const auto result = players::playMatch(r, *jack, *detectives, static_cast<std::uint64_t>(g), {60, 0});
        EXPECT_EQ(result.problem, "");
        EXPECT_TRUE(result.end.over());
        if (result.outcome.how == RoundEnd::EndedByPlayers) {
          // Only a cornered Jack gives the game up: no move was left him.
          rules::GameState before = r.newGame(rules::Mode::HiddenJack);
          for (std::size_t k = 0; k + 1 < result.played.size(); ++k) before = r.apply(before, result.played[k]);
          EXPECT_EQ(before.currentPlayer, Side::Jack);
          EXPECT_TRUE(r.jackDestinations(before).none()) << rules::describe(result.played.back());
          EXPECT_TRUE(result.detectivesWon);
        }
        decisions += static_cast<int>(result.decisionMs.size());
      }
    }
  RecordProperty("decisions", decisions);
}

TEST(ComputerPlayers, ChooseLegallyInTheMiddleOfRandomGames) {
  const rules::Rules& r = realRules();
  const int games = envCount("NT_PLAYER_GAMES", 3) * 4;
  std::vector<std::unique_ptr<players::JackPlayer>> jacks;
  std::vector<std::unique_ptr<players::DetectivePlayer>> detectives;
  for (Level l : kLevels) {
    jacks.push_back(players::makeJack(l, r));
    detectives.push_back(players::makeDetectives(l, r));
  }
  std::vector<rules::Action> buffer;
  for (int g = 0; g < games; ++g) {
    std::mt19937_64 rng(static_cast<std::uint64_t>(g) + 1000);
    rules::GameState s = r.newGame(rules::Mode::HiddenJack);
    knowledge::PublicView view;
    for (int step = 0; step < 3000 && !s.over(); ++step) {
      const players::Decision decision{players::decisionSeed(static_cast<std::uint64_t>(g), static_cast<std::uint64_t>(step)), {40, 0}};
      for (std::size_t k = 0; k < jacks.size(); ++k) {
        const rules::Action a = players::jacksDecision(s.phase)
                                    ? jacks[k]->decide(s, view, decision)
                                    : detectives[k]->decide(players::PublicTable::of(s, view), decision);
        ASSERT_TRUE(r.isLegal(s, a)) << players::levelName(kLevels[k]) << " chose " << rules::describe(a)
                                     << " in game " << g << " at step " << step;
      }
      // Random play between the decisions, leaving the end of the game out.
      const rules::Action next = rules::randomAction(r, s, rng, buffer);
      const rules::GameState after = r.apply(s, next);
      knowledge::observe(view, s, next, after);
      s = after;
    }
  }
}

}  // namespace
}  // namespace nt::game::testing
