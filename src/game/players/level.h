#pragma once
// How well a computer player plays. A name of its own so that the saved
// games and the settings can say who plays a side without the players' code.
#include <optional>
#include <string_view>

namespace nt::game::players {

enum class Level { Random, Greedy, Strong };

inline std::string_view levelName(Level level) {
  switch (level) {
    case Level::Random: return "random";
    case Level::Greedy: return "greedy";
    case Level::Strong: return "strong";
  }
  return "random";
}

inline std::optional<Level> parseLevel(std::string_view text) {
  for (Level l : {Level::Random, Level::Greedy, Level::Strong})
    if (levelName(l) == text) return l;
  return std::nullopt;
}

}  // namespace nt::game::players
