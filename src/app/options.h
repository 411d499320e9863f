#pragma once
// The app's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backend/renderer_choice.h"

namespace nt::app {

struct Options {
  int deviceWide = 1334;  // the device's pixels as held (a landscape phone)
  int deviceHigh = 750;
  bool headless = false;
  std::optional<std::filesystem::path> documents;
  std::optional<std::filesystem::path> resources;
  bool debug = false;
  // A window draws every frame and never rests, as the app once did (to
  // measure what resting saves).
  bool drawEveryFrame = false;
  // Large pictures are kept whole, every tile a texture, as the app once
  // did (to measure what keeping them in levels saves).
  bool wholePictures = false;
  // Start in the saved game, its moves landing at once, instead of the menu
  // (a page taking the game back from another tab).
  bool resumeAtOnce = false;
  // Which renderer a window draws with: auto draws in software on a Linux
  // desktop that has no graphics device (SDL_RENDER_DRIVER still decides
  // when set), and with the platform's accelerated renderer elsewhere.
  backend::RendererRequest renderer = backend::RendererRequest::Auto;
  // The computer thinks within the frames instead of on a worker thread:
  // the frames its answer takes are then the same on every machine.
  bool thinkOnFrames = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> events;
  // The seed of every new game the computer plays in, so that a script
  // plays the same game each time; none: drawn afresh for each.
  std::optional<std::uint32_t> seed;
  bool help = false;
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace nt::app
