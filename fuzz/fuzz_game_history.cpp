// The saved-game loader on arbitrary bytes (and on mutations of our own saved
// games, from the seed corpus): no crash, a reason for every rejection, and
// whatever it accepts writes back to the same game.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "game/game_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return 0;
  for (bool requireHideout : {true, false}) {
    const auto parsed = nt::game::GameHistory::fromJson(json, 195, 200, requireHideout);
    if (!parsed.history) {
      if (parsed.reason.empty()) __builtin_trap();
      continue;
    }
    const auto again = nt::game::GameHistory::fromJson(parsed.history->toJson(), 195, 200, requireHideout);
    if (!again.history || !(*again.history == *parsed.history)) __builtin_trap();
  }
  return 0;
}
