// The script reader on arbitrary bytes: every command it gives has the
// arguments its kind needs, and every rejection names its line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using K = nt::app::ScriptCommand::Kind;
  const auto s = nt::app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!s.ok()) {
    if (s.error.rfind("line ", 0) != 0 || !s.commands.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& c : s.commands) {
    std::size_t need = 0;
    switch (c.kind) {
      case K::Tap: need = 2; break;
      case K::Drag: case K::Pinch: need = 5; break;
      case K::Wait: need = 1; break;
      case K::TapName: if (c.numbers.size() != 0 && c.numbers.size() != 2) __builtin_trap(); continue;
      default: continue;
    }
    if (c.numbers.size() != need) __builtin_trap();
  }
  return 0;
}
