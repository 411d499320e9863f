// The arena's figures: the 95% interval of the win rate (Wilson's, against
// values worked out by hand), and the fields of its JSON line.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/players/arena_tally.h"

namespace nt::game::testing {
namespace {

// The first `wins` games go to the detectives and the rest to Jack, so `wins` must not exceed
// `games`. Every figure follows from the game's index, which lets the expected values be worked
// out by hand.
players::PairingTally tallyOf(int wins, int games) {
  players::PairingTally t;
  for (int g = 0; g < games; ++g) {
    players::MatchResult m;
    m.detectivesWon = g < wins;
    // Alternates 10 and 11, so an even number of games averages exactly 10.5.
    m.jackMoves = 10 + g % 2;
    m.decisionMs = {double(g), 100.0 * g};
    t.add(m);
  }
  return t;
}

TEST(ArenaTally, TheIntervalIsWilsonsAndStaysInsideZeroAndOne) {
  struct Case {
    int wins, games;
    double low, high;  // percent
  } const cases[] = {
      {5, 10, 23.66, 76.34}, {0, 10, 0.0, 27.75}, {10, 10, 72.25, 100.0}, {953, 1000, 93.81, 96.45}, {1, 2, 9.45, 90.55},
  };
  for (const Case& c : cases) {
    const auto t = tallyOf(c.wins, c.games);
    SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.games));
    EXPECT_NEAR(100 * t.wilsonLow(), c.low, 0.01);
    EXPECT_NEAR(100 * t.wilsonHigh(), c.high, 0.01);
    // The half-width in percentage points, while the two bounds are fractions: 5 of 10 gives
    // (76.34 - 23.66) / 2 = 26.34.
    EXPECT_NEAR(t.ci95Points(), (c.high - c.low) / 2, 0.01);
  }
}

TEST(ArenaTally, ItsJsonLineHoldsWhatTheIssueAsksAndBrokenGamesStayOutOfTheRate) {
  auto t = tallyOf(3, 4);
  players::MatchResult broken;
  broken.problem = "illegal action";
  // Marked as a win so that counting it would show, as 4 wins of 5 games.
  broken.detectivesWon = true;
  t.add(broken);
  const auto j = nlohmann::json::parse(t.json());
  // tallyOf sets no levels, so these are the tally's defaults.
  EXPECT_EQ(j["jack"], "greedy");
  EXPECT_EQ(j["detectives"], "greedy");
  EXPECT_EQ(j["games"], 4);
  EXPECT_EQ(j["detectiveWins"], 3);
  EXPECT_EQ(j["brokenGames"], 1);
  EXPECT_DOUBLE_EQ(j["movesPerGame"].get<double>(), 10.5);
  EXPECT_DOUBLE_EQ(j["decisionWorstMs"].get<double>(), 300.0);
  // With eight times the upper middle one is taken, not the mean 2.5.
  EXPECT_DOUBLE_EQ(j["decisionMedianMs"].get<double>(), 3.0);  // of 0 0 1 2 3 100 200 300
  EXPECT_TRUE(j.contains("ci95"));
}

}  // namespace
}  // namespace nt::game::testing
