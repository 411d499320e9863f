#pragma once
// The move count as the HUD shows it: the first five moves count down in
// Roman numerals (V to I) like the wait choice, the rest count up from 1.
#include <string>

namespace nt::views {

std::string moveCountText(int count);

}  // namespace nt::views
