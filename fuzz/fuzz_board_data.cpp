// The board-data loader on arbitrary bytes and on mutations of our own board
// file: it accepts or rejects with a reason, and what it accepts can be built
// into a graph whose every link leads to a crossing of the board.
//
// With NT_FUZZ_VERBOSE set, each input's verdict is printed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/board/board_data.h"
#include "game/board/board_graph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool verbose = std::getenv("NT_FUZZ_VERBOSE") != nullptr;
  const auto load = nt::game::parseBoardData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!load.data) {
    if (load.error.empty()) __builtin_trap();  // a rejection always says why
    if (verbose) std::fprintf(stderr, "rejected: %s\n", load.error.c_str());
    return 0;
  }
  if (verbose) std::fprintf(stderr, "accepted\n");
  nt::game::BoardGraph graph(load.data);
  const auto inRange = [](int n, int count) { return n >= 1 && n <= count; };
  for (int i = 1; i <= graph.jackCount(); ++i) {
    const auto& spot = graph.jack(i);
    for (int d : spot.links)
      if (!inRange(d, graph.detectiveCount())) __builtin_trap();
    for (int j : spot.connected)
      if (!inRange(j, graph.jackCount())) __builtin_trap();
    for (int j : spot.neighbors)
      if (!inRange(j, graph.jackCount())) __builtin_trap();
  }
  for (int d = 1; d <= graph.detectiveCount(); ++d) {
    for (int j : graph.detective(d).jacks)
      if (!inRange(j, graph.jackCount())) __builtin_trap();
    for (int l : graph.detective(d).links)
      if (!inRange(l, graph.detectiveCount())) __builtin_trap();
  }
  return 0;
}
