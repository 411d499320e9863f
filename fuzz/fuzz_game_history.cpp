// The saved-game loader on arbitrary bytes, and on mutations of our own saved
// games (the seed corpus), read the way the app reads the resume and history
// files: no crash, a reason for every rejection, and what it accepts is the
// very game the file holds (written back, it gives the same JSON).
//
// With NT_FUZZ_VERBOSE set, each input's verdict is printed (for checking
// the seed corpus by hand).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "game/board/board_data.h"
#include "game/game_history.h"

namespace {

// The sizes of the board the app plays on.
struct BoardSizes {
  int jack = nt::game::kJackSpotCount;
  int detective = 0;
};

const BoardSizes& boardSizes() {
  static const BoardSizes sizes = [] {
    BoardSizes s;
    const auto load = nt::game::loadBoardData(NT_SOURCE_DIR "/data/mapPoints.json");
    if (!load.data) {
      std::fprintf(stderr, "cannot read the board data: %s\n", load.error.c_str());
      std::abort();
    }
    s.jack = static_cast<int>(load.data->jack.size());
    s.detective = static_cast<int>(load.data->detective.size());
    return s;
  }();
  return sizes;
}

void verdict(const char* what, const std::string& reason) {
  static const bool verbose = std::getenv("NT_FUZZ_VERBOSE") != nullptr;
  if (verbose) std::fprintf(stderr, "%s%s%s\n", what, reason.empty() ? "" : ": ", reason.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& board = boardSizes();
  const auto json = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    verdict("rejected", "not JSON");
    return 0;
  }
  for (bool requireHideout : {true, false}) {
    const auto parsed = nt::game::GameHistory::fromJson(json, board.jack, board.detective, requireHideout);
    if (!parsed.history) {
      if (parsed.reason.empty()) __builtin_trap();  // a rejection always says why
      if (requireHideout) verdict("rejected as a resume file", parsed.reason);
      continue;
    }
    if (requireHideout) verdict("accepted as a resume file", "");
    // Accepted means understood whole: nothing dropped, clamped or wrapped.
    if (parsed.history->toJson() != json) __builtin_trap();
    const auto again = nt::game::GameHistory::fromJson(parsed.history->toJson(), board.jack, board.detective,
                                                       requireHideout);
    if (!again.history || !(*again.history == *parsed.history)) __builtin_trap();
  }
  return 0;
}
