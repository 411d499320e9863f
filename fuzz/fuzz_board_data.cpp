// The board-data loader on arbitrary bytes: it accepts or rejects with a
// reason, and what it accepts can be built into a graph.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/board/board_data.h"
#include "game/board/board_graph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto load = nt::game::parseBoardData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (load.data) {
    nt::game::BoardGraph graph(load.data);
    for (int i = 1; i <= graph.jackCount(); ++i)
      for (int d : graph.jack(i).links) (void)graph.detective(d);
  } else if (load.error.empty()) {
    __builtin_trap();  // a rejection always says why
  }
  return 0;
}
