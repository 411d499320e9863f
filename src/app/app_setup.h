#pragma once
// The steps before the app runs, each of which can stop it with an exit
// status: reading the script, finding the resources and the documents
// folder, reading the board, opening the display.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "backend/sdl_display.h"
#include "game/board/board_data.h"

namespace nt::app {

// A step's result: the value, or the exit status to stop with (its reason
// already written to standard error).
template <typename T>
struct SetupStep {
  std::optional<T> value;
  int status = 0;
};

// The script's commands (none without --script); status 2 when it cannot be
// read or parsed, so a bad one fails before anything opens.
SetupStep<std::vector<ScriptCommand>> readScriptCommands(const Options& options);

struct AppPaths {
  std::filesystem::path resources;  // empty: read through SDL from the app package
  std::filesystem::path documents;  // created when missing
};
SetupStep<AppPaths> resolvePaths(const Options& options);

SetupStep<game::BoardLoad> loadBoard(const std::filesystem::path& resources);

// The display for the device the options name; on a phone or tablet the
// screen's own size replaces it. `config` comes back as opened, with the
// content area in use.
struct OpenedDisplay {
  std::unique_ptr<backend::SdlDisplay> display;
  backend::DisplayConfig config;
};
SetupStep<OpenedDisplay> openDisplay(const Options& options, const std::filesystem::path& resources);

}  // namespace nt::app
