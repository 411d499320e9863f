#pragma once
// The app's three scenes, registered by name: "mainmenu", "mainboard", "replay".
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/runtime.h"
#include "game/board/board_data.h"
#include "game/game_history.h"
#include "views/computer/thinker.h"

namespace nt::pages {

struct PageContext {
  Runtime& runtime;
  std::shared_ptr<const game::BoardData> board;  // decoded once per run, shared read-only
  // The seed of every new game the computer plays in during this run
  // (`--seed`); none: each draws its own.
  std::optional<std::uint32_t> seed = std::nullopt;
  // Where the computer players think; null: in the frames.
  views::ThinkerFactory thinkers = nullptr;
};

void registerPages(const PageContext& context);

}  // namespace nt::pages
