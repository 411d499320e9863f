#pragma once
// The app's three scenes, registered by name: "mainmenu", "mainboard", "replay".
#include <memory>

#include "framework/runtime.h"
#include "game/board/board_data.h"

namespace nt::pages {

struct PageContext {
  Runtime& runtime;
  std::shared_ptr<const game::BoardData> board;  // decoded once per run, shared read-only
};

void registerPages(const PageContext& context);

}  // namespace nt::pages
