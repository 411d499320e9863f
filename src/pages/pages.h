#pragma once
// The app's three scenes, registered by name: "mainmenu", "mainboard", "replay".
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
  // Where the computer players think; null: in the frames.
  views::ThinkerFactory thinkers = nullptr;
  // Who the computer plays in a new Hidden Jack game, when the command line
  // says (scripts, screenshots); its mode is the one chosen.
  std::optional<game::GameSetup> computerSetup = std::nullopt;
};

void registerPages(const PageContext& context);

}  // namespace nt::pages
