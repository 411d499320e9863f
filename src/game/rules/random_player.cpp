#include "game/rules/random_player.h"

namespace nt::game::rules {

Action randomAction(const Rules& rules, const GameState& state, std::mt19937_64& rng, std::vector<Action>& buffer) {
  rules.legalActions(state, buffer);
  // The legal actions come grouped by kind: count the kinds, pick one.
  std::array<int, 32> first{}, count{};
  int kinds = 0;
  std::array<ActionKind, 32> kindAt{};
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const ActionKind k = buffer[i].kind;
    if (k == ActionKind::EndGame && buffer.size() > 1) continue;
    if (kinds == 0 || kindAt[static_cast<std::size_t>(kinds - 1)] != k) {
      kindAt[static_cast<std::size_t>(kinds)] = k;
      first[static_cast<std::size_t>(kinds)] = static_cast<int>(i);
      ++kinds;
    }
    ++count[static_cast<std::size_t>(kinds - 1)];
  }
  const auto kind = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, kinds - 1)(rng));
  const int pick = std::uniform_int_distribution<int>(0, count[kind] - 1)(rng);
  return buffer[static_cast<std::size_t>(first[kind] + pick)];
}

}  // namespace nt::game::rules
