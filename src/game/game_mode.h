#pragma once
// How a game is played: on an open board, where the screen shows everything,
// or with Jack hidden, one device passed between the sides, where every
// search asks its question wherever Jack is so that the question itself
// tells nothing. The texts "open" and "hidden" are the saved files' and the
// settings file's.
#include <optional>
#include <string_view>

namespace nt::game {

enum class GameMode { Open, Hidden };

inline std::string_view modeName(GameMode m) { return m == GameMode::Hidden ? "hidden" : "open"; }

inline std::optional<GameMode> parseMode(std::string_view text) {
  if (text == "open") return GameMode::Open;
  if (text == "hidden") return GameMode::Hidden;
  return std::nullopt;
}

}  // namespace nt::game
