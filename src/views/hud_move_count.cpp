/*
 * Counts 1 to 5 index the numerals; others have 5 subtracted, so 6 gives "1" and 0 gives "-5".
 */
#include "views/hud_move_count.h"

#include <array>

namespace nt::views {

std::string moveCountText(int count) {
  static constexpr std::array<const char*, 5> kCountdown{"V", "IV", "III", "II", "I"};
  if (count >= 1 && count <= 5) return kCountdown[static_cast<std::size_t>(count - 1)];
  return std::to_string(count - 5);
}

}  // namespace nt::views
