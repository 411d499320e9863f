#include "game/rules/random_player.h"

#include <algorithm>
#include <cstdint>

namespace nt::game::rules {

namespace {

bool isToggle(ActionKind k) { return k == ActionKind::ToggleCarriage || k == ActionKind::ToggleAlley; }

// Jack hemmed in: no move now, and none after any choice of tokens either.
// Taking a token and putting it back would go on for ever; the players end
// the game. The tokens' choices are few, so every one is tried.
bool hemmedIn(const Rules& rules, const GameState& state, const std::vector<Action>& actions) {
  auto onlyToggles = [](const std::vector<Action>& list) {
    bool toggles = false;
    for (const Action& a : list) {
      if (a.kind == ActionKind::EndGame) continue;
      if (!isToggle(a.kind)) return false;
      toggles = true;
    }
    return toggles;
  };
  if (!onlyToggles(actions)) return false;
  std::vector<GameState> seen{state}, frontier{state};
  std::vector<Action> list;
  while (!frontier.empty()) {
    const GameState s = frontier.back();
    frontier.pop_back();
    rules.legalActions(s, list);
    if (!onlyToggles(list)) return false;
    for (const Action& a : list) {
      if (!isToggle(a.kind)) continue;
      const GameState next = rules.apply(s, a);
      if (std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
      seen.push_back(next);
      frontier.push_back(next);
    }
  }
  return true;
}

}  // namespace

Action randomAction(const Rules& rules, const GameState& state, std::mt19937_64& rng, std::vector<Action>& buffer) {
  rules.legalActions(state, buffer);
  if (hemmedIn(rules, state, buffer)) return Action{ActionKind::EndGame, 0};
  // The legal actions come grouped by kind: find where each kind begins, pick one.
  std::array<std::uint16_t, 32> first{}, count{};
  std::size_t kinds = 0;
  const std::size_t n = buffer.size();
  for (std::size_t i = 0; i < n;) {
    const ActionKind k = buffer[i].kind;
    std::size_t j = i + 1;
    while (j < n && buffer[j].kind == k) ++j;
    if (k != ActionKind::EndGame || n == 1) {
      first[kinds] = static_cast<std::uint16_t>(i);
      count[kinds] = static_cast<std::uint16_t>(j - i);
      ++kinds;
    }
    i = j;
  }
  const auto kind = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(kinds) - 1)(rng));
  const int pick = std::uniform_int_distribution<int>(0, count[kind] - 1)(rng);
  return buffer[first[kind] + static_cast<std::size_t>(pick)];
}

}  // namespace nt::game::rules
