#pragma once
// The two sides of the game, as the texts "jack" and "detective" used in
// state, event fields and saved records.
#include <optional>
#include <string>
#include <string_view>

namespace nt::game {

enum class Side { Jack, Detective };

inline std::string sideName(Side s) { return s == Side::Jack ? "jack" : "detective"; }

inline std::optional<Side> parseSide(std::string_view text) {
  if (text == "jack") return Side::Jack;
  if (text == "detective") return Side::Detective;
  return std::nullopt;
}

}  // namespace nt::game
