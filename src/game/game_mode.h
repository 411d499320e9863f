#pragma once
// How a game is played: on an open board, where everything is shown, or with
// Hidden Jack, one device passed round that shows each side only what it may know.
#include <optional>
#include <string_view>

namespace nt::game {

enum class GameMode { Open, Hidden };

inline std::string_view modeName(GameMode mode) { return mode == GameMode::Hidden ? "hidden" : "open"; }

inline std::optional<GameMode> parseMode(std::string_view text) {
  if (text == "hidden") return GameMode::Hidden;
  if (text == "open") return GameMode::Open;
  return std::nullopt;
}

}  // namespace nt::game
