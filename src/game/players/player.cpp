/*
 * Builds the computer player of either side for a level, and holds the two that play at random.
 * Those two carry nothing from one decision to the next that affects the choice: each call seeds
 * its own generator from the Decision, so the same table and seed give the same action.
 * decisionSeed turns one game seed into a different seed for each decision index.
 */
#include "game/players/player.h"

#include <random>
#include <vector>

#include "game/players/detective_team.h"
#include "game/players/jack_runner.h"
#include "game/rules/random_player.h"

namespace nt::game::players {

namespace {

// Moves, searches and answers at random (the rules' random player); never
// the end of the game while anything else can be done.
class RandomJack : public JackPlayer {
 public:
  explicit RandomJack(const rules::Rules& rules) : rules_(rules) {}
  // The budget and the slices go unread: a single random pick is the whole decision.
  rules::Action decide(const rules::GameState& game, const knowledge::PublicView&, const Decision& d) override {
    std::mt19937_64 rng(d.seed);
    return rules::randomAction(rules_, game, rng, buffer_);
  }

 private:
  const rules::Rules& rules_;
  // Scratch for the random player, a member so that its storage can be reused between calls.
  std::vector<rules::Action> buffer_;
};

class RandomDetectives : public DetectivePlayer {
 public:
  explicit RandomDetectives(const rules::Rules& rules) : rules_(rules) {}
  rules::Action decide(const PublicTable& table, const Decision& d) override {
    std::mt19937_64 rng(d.seed);
    return table.randomAction(rules_, rng, buffer_);
  }

 private:
  const rules::Rules& rules_;
  std::vector<rules::Action> buffer_;
};

}  // namespace

// False for GameOver as well, so false alone does not mean that the detectives can act.
bool jacksDecision(rules::Phase phase) {
  switch (phase) {
    case rules::Phase::ChooseHideout:
    case rules::Phase::NightStart:
    case rules::Phase::JackTurn:
    case rules::Phase::HideoutOffer: return true;
    default: return false;
  }
}

std::unique_ptr<JackPlayer> makeJack(Level level, const rules::Rules& rules) {
  switch (level) {
    case Level::Random: return std::make_unique<RandomJack>(rules);
    case Level::Greedy: return std::make_unique<GreedyJack>(rules);
    case Level::Strong: return std::make_unique<StrongJack>(rules);
  }
  // Reached only by a level that no case names; the caller then gets null.
  return nullptr;
}

std::unique_ptr<DetectivePlayer> makeDetectives(Level level, const rules::Rules& rules) {
  switch (level) {
    case Level::Random: return std::make_unique<RandomDetectives>(rules);
    case Level::Greedy: return std::make_unique<GreedyDetectives>(rules);
    case Level::Strong: return std::make_unique<StrongDetectives>(rules);
  }
  return nullptr;
}

// The multiplier is odd, so under wrapping 64-bit arithmetic each index of one seed starts from a
// different z. Every step after that can be undone, so two indices of the same game never share a
// result.
std::uint64_t decisionSeed(std::uint64_t seed, std::uint64_t index) {
  std::uint64_t z = seed + 0x9e3779b97f4a7c15ull * (index + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace nt::game::players
