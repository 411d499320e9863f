/*
 * Folds finished matches into the running sums of one pairing and works out each reported rate,
 * interval and average from those sums when it is asked for. A game with a problem leaves its
 * decision times and its problem text but no result, so rates and averages cover only games
 * counted in games. line and json format the same derived figures, one for reading and one as an
 * object.
 */
#include "game/players/arena_tally.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace nt::game::players {

namespace {

constexpr double kZ = 1.959963984540054;

}  // namespace

void PairingTally::add(const MatchResult& game) {
  // Taken before the problem check, so the median and the worst time include the decisions of
  // broken games.
  for (double ms : game.decisionMs) decisionMs.push_back(ms);
  if (!game.problem.empty()) {
    ++failed;
    problems.push_back(game.problem);
    return;
  }
  ++games;
  if (game.detectivesWon) ++detectiveWins;
  jackMoves += game.jackMoves;
  nights += game.nightsPlayed;
  // Each comparison adds 0 or 1, so a game raises at most one of the three counters.
  arrests += game.outcome.how == RoundEnd::Arrested;
  outOfMoves += game.outcome.how == RoundEnd::OutOfMoves;
  escapes += game.outcome.how == RoundEnd::Escaped;
}

double PairingTally::wilsonLow() const {
  if (!games) return 0;
  const double n = games, p = winRate(), z2 = kZ * kZ;
  // Example: 5 wins in 10 games give a centre of 0.5 and a half width of about 0.263, so the
  // interval runs from 0.237 to 0.763.
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return std::max(0.0, centre - half);
}

double PairingTally::wilsonHigh() const {
  // With no games the bounds are 0 and 1, which makes ci95Points 50.
  if (!games) return 1;
  const double n = games, p = winRate(), z2 = kZ * kZ;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return std::min(1.0, centre + half);
}

double PairingTally::ci95Points() const { return 100 * (wilsonHigh() - wilsonLow()) / 2; }

double PairingTally::decisionMedianMs() const {
  if (decisionMs.empty()) return 0;
  // nth_element reorders its input, so it works on a copy. For an even count this takes the upper
  // middle value: 1, 2, 3, 4 gives 3.
  std::vector<double> v = decisionMs;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

double PairingTally::decisionWorstMs() const {
  return decisionMs.empty() ? 0 : *std::max_element(decisionMs.begin(), decisionMs.end());
}

std::string PairingTally::line() const {
  char buf[600];
  std::snprintf(buf, sizeof buf,
                "jack %-6s detectives %-6s games %5d  detectives win %5.1f%% (95%%: %.1f..%.1f; %d arrests, %d out "
                "of moves, %d escapes)  %.1f moves of Jack and %.2f nights a game  decision median %.3f ms, worst "
                "%.1f ms%s",
                std::string(levelName(jack)).c_str(), std::string(levelName(detectives)).c_str(), games,
                100 * winRate(), 100 * wilsonLow(), 100 * wilsonHigh(), arrests, outOfMoves, escapes, movesPerGame(),
                games ? nights / games : 0, decisionMedianMs(), decisionWorstMs(),
                failed ? (", " + std::to_string(failed) + " games broken").c_str() : "");
  return buf;
}

std::string PairingTally::json() const {
  // winRate is a fraction from 0 to 1, while ci95 is in percentage points.
  nlohmann::json j{{"jack", levelName(jack)},
                   {"detectives", levelName(detectives)},
                   {"games", games},
                   {"detectiveWins", detectiveWins},
                   {"winRate", winRate()},
                   {"ci95", ci95Points()},
                   {"decisionMedianMs", decisionMedianMs()},
                   {"decisionWorstMs", decisionWorstMs()},
                   {"movesPerGame", movesPerGame()},
                   {"brokenGames", failed}};
  return j.dump();
}

}  // namespace nt::game::players
