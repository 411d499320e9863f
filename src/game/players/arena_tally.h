#pragma once
// What the arena reports of one pairing: the detectives' win rate with its
// 95% confidence interval, the game length, and the time the players took
// for a decision.
#include <string>
#include <vector>

#include "game/players/match.h"
#include "game/players/player.h"

namespace nt::game::players {

struct PairingTally {
  Level jack = Level::Greedy;
  Level detectives = Level::Greedy;
  int games = 0;
  int detectiveWins = 0;
  int failed = 0;  // games that broke a rule or never ended (none, in a sound build)
  double jackMoves = 0;
  int arrests = 0, outOfMoves = 0, escapes = 0;  // how the games ended
  double nights = 0;
  std::vector<double> decisionMs;
  std::vector<std::string> problems;

  void add(const MatchResult& game);
  double winRate() const { return games ? static_cast<double>(detectiveWins) / games : 0; }
  // Half the width of the 95% interval of the win rate, in points (Wilson's
  // interval, which holds near 0 and 100% where the normal one does not).
  double ci95Points() const;
  double wilsonLow() const;
  double wilsonHigh() const;
  double movesPerGame() const { return games ? jackMoves / games : 0; }
  double decisionMedianMs() const;
  double decisionWorstMs() const;

  std::string line() const;  // for people
  std::string json() const;  // one object: jack, detectives, games, detectiveWins, ci95, ...
};

}  // namespace nt::game::players
