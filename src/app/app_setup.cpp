/*
 * Prepares what a session needs before it exists: the script's commands, the folders, the board
 * and the display. The steps are separate functions that return either a value or an exit status,
 * and a failing one has already printed its reason to stderr. The caller runs them in that order
 * and gives up at the first without a value. The resource folder found by resolvePaths() feeds
 * both loadBoard() and openDisplay().
 */
#include "app/app_setup.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <iostream>
#include <sstream>

#include "backend/platform_paths.h"
#include "backend/resource_reader.h"
#include "settings/content_area.h"

namespace nt::app {

namespace {

#if defined(__ANDROID__)
// When true, resolvePaths() leaves the resource folder empty instead of searching near the
// executable.
constexpr bool kResourcesArePackageAssets = true;
#else
constexpr bool kResourcesArePackageAssets = false;
#endif
// On a phone or tablet the window is the whole screen: its real size, not
// the --device default, decides the content area.
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
constexpr bool kScreenIsTheDevice = true;
#else
constexpr bool kScreenIsTheDevice = false;
#endif

// Nothing means the file could not be opened; an empty file gives an empty string. Binary mode
// keeps line endings as they are on disk.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

template <typename T>
SetupStep<T> stop(int status) {
  return SetupStep<T>{std::nullopt, status};
}

}  // namespace

SetupStep<std::vector<ScriptCommand>> readScriptCommands(const Options& options) {
  using Step = SetupStep<std::vector<ScriptCommand>>;
  // No script is a success with an empty list, not a missing value, so the set-up goes on.
  if (!options.script) return Step{std::vector<ScriptCommand>{}};
  auto text = readFile(*options.script);
  if (!text) {
    std::cerr << "nighttrail: cannot read script " << options.script->string() << "\n";
    return stop<std::vector<ScriptCommand>>(2);
  }
  auto parsed = parseScript(*text);
  if (!parsed.ok()) {
    std::cerr << "nighttrail: " << options.script->string() << ": " << parsed.error << "\n";
    return stop<std::vector<ScriptCommand>>(2);
  }
  return Step{std::move(parsed.commands)};
}

// A folder named in the options wins over the platform's own choice, for resources and documents
// alike. Status 1 is given when neither yields one.
SetupStep<AppPaths> resolvePaths(const Options& options) {
  AppPaths paths;
  const auto exeDir = backend::executableDir();
  if (options.resources) {
    paths.resources = *options.resources;
  } else if (kResourcesArePackageAssets) {
    paths.resources.clear();  // read through SDL from the app package
  } else if (auto found = backend::findResources(exeDir)) {
    paths.resources = *found;
  } else {
    std::cerr << "nighttrail: cannot find the app's resources next to " << exeDir.string()
              << " (use --resources DIR)\n";
    return stop<AppPaths>(1);
  }
  if (options.documents) {
    paths.documents = *options.documents;
  } else if (auto pref = backend::preferencePath()) {
    paths.documents = *pref;
  } else {
    std::cerr << "nighttrail: no folder for saved games (use --documents DIR)\n";
    return stop<AppPaths>(1);
  }
  std::error_code ec;
  // The form with an error code does not throw, and a folder that already exists is not an error.
  std::filesystem::create_directories(paths.documents, ec);
  return SetupStep<AppPaths>{std::move(paths)};
}

SetupStep<game::BoardLoad> loadBoard(const std::filesystem::path& resources) {
  const auto boardText = backend::readResource(resources, "data/mapPoints.json");
  // An unreadable file is turned into a load without data, so it takes the same exit below as a
  // board that does not parse.
  auto board = boardText ? game::parseBoardData(*boardText) : game::BoardLoad{nullptr, "cannot read data/mapPoints.json"};
  if (!board.data) {
    std::cerr << "nighttrail: the board data is damaged: " << board.error << "\n";
    return stop<game::BoardLoad>(1);
  }
  return SetupStep<game::BoardLoad>{std::move(board)};
}

SetupStep<OpenedDisplay> openDisplay(const Options& options, const std::filesystem::path& resources) {
  const auto content = settings::contentAsHeld(options.deviceWide, options.deviceHigh);
  backend::DisplayConfig dc;
  dc.pixelsWide = options.deviceWide;
  dc.pixelsHigh = options.deviceHigh;
  dc.contentWidth = content.width;
  dc.contentHeight = content.height;
  dc.headless = options.headless;
  dc.resourceDir = resources;
  dc.screenIsTheDevice = kScreenIsTheDevice;
  if (options.wholePictures) dc.levelledFrom = std::numeric_limits<std::int64_t>::max();
  dc.renderer = options.renderer;
  std::string error;
  auto display = backend::SdlDisplay::open(dc, error);
  if (!display) {
    if (options.headless) {
      std::cerr << "nighttrail: cannot start the renderer: " << error << "\n";
    } else {
      std::cerr << "nighttrail: no display to open a window on (" << error
                << "); to play without a window run: nighttrail --headless --script FILE\n";
    }
    return stop<OpenedDisplay>(1);
  }
  // The real output size is known only once the window is open, so the content area is worked out
  // a second time here. If either side is reported as 0, the size from the options stays.
  if (kScreenIsTheDevice && !options.headless) {
    const auto g = display->geometry();
    if (g.outputW > 0 && g.outputH > 0) {
      const auto screen = settings::contentAsHeld(g.outputW, g.outputH);
      display->useDevice(g.outputW, g.outputH, screen.width, screen.height);
      // The config is updated along with the display because the session sizes its runtime from
      // it; otherwise the two would lay out for different areas.
      dc.contentWidth = screen.width;
      dc.contentHeight = screen.height;
    }
  }
  return SetupStep<OpenedDisplay>{OpenedDisplay{std::move(display), dc}};
}

}  // namespace nt::app
