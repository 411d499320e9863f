#pragma once
// One game between a computer Jack and computer detectives on the rules
// model, in Hidden Jack: each decision goes to the side whose turn it is
// (the detectives get the public table alone), is checked against the
// rules and timed, and the game is recorded as the controller records it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_history.h"
#include "game/players/player.h"
#include "game/rules/rules.h"

namespace nt::game::players {

struct MatchResult {
  rules::Outcome outcome;
  bool detectivesWon = false;
  int actions = 0;
  int jackMoves = 0;  // his moves over the game, each carriage leg one
  int nightsPlayed = 0;
  std::vector<double> decisionMs;
  std::vector<rules::Action> played;
  GameHistory history;
  rules::GameState end;
  std::string problem;  // an illegal action or a game that never ended; empty when none
};

// `seed` seeds every decision of the game (its own number mixed in).
MatchResult playMatch(const rules::Rules& rules, JackPlayer& jack, DetectivePlayer& detectives, std::uint64_t seed,
                      const Budget& budget);

}  // namespace nt::game::players
