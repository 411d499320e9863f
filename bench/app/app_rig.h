#pragma once
// The app as it runs headless, built the way start-up builds it: the board
// data read from the resources, SDL's software renderer drawing into a
// 1334 x 750 surface (a landscape phone), the runtime, the three scenes and
// start-up. Frames are stepped on the virtual clock and drawn, and scripts
// are played through the app's own script runner, so every tap goes through
// the real hit tests, views and controller.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "backend/sdl_display.h"
#include "framework/runtime.h"
#include "game/board/board_data.h"

namespace nt::bench {

inline constexpr int kDeviceWide = 1334;
inline constexpr int kDeviceHigh = 750;
inline constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// A documents folder of its own, removed with the object.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Script commands from a file of the repository, without the ones that write
// files (shots and dumps), which are no part of playing.
std::vector<app::ScriptCommand> scriptFrom(const std::filesystem::path& file);
std::vector<app::ScriptCommand> scriptFromText(const std::string& text);

using Stopwatch = std::chrono::steady_clock;

class AppRig {
 public:
  // Builds everything and goes to the main menu (built in the first frame).
  explicit AppRig(const std::filesystem::path& documents);
  ~AppRig();

  Runtime& runtime() { return *runtime_; }
  backend::SdlDisplay& display() { return *display_; }

  // One frame, as the app's loop runs it, with the time of each half.
  struct FrameTimes {
    double updateMs = 0;  // script input, timers, tweens, hit tests of the taps given
    double drawMs = 0;    // the stage drawn into the surface
  };
  // Headless, the app itself draws only for screenshots; `draw` false runs
  // the frame as it does.
  FrameTimes frame(bool draw = true);
  // Draws the stage as it is now; the time it took, in ms.
  double draw();

  // Plays commands to their end (false, with the reason in error(), on a failure).
  void play(std::vector<app::ScriptCommand> commands);
  bool playing() const { return script_ != nullptr; }
  const std::string& error() const { return error_; }

  // Waits until the board's picture, decoding while the menu shows, is
  // ready. A player takes longer than that to tap New Game; a script on the
  // virtual clock must not tap the board before it is there.
  void waitForPictures();
  // From start-up asking for the board's picture to its textures made, on
  // the decoder's thread while the menu shows (known once waited for).
  double pictureDecodeMs() const { return pictureDecodeMs_; }

  // A marker piece by name ("marker.jack", "marker.detective1" ...), or null.
  DisplayObject* piece(const std::string& name);

 private:
  std::unique_ptr<backend::SdlDisplay> display_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<app::AppServices> services_;
  std::unique_ptr<app::ScriptRunner> script_;
  std::string error_;
  double pictureDecodeMs_ = 0;
  Stopwatch::time_point startedAt_;
};

// Plays commands frame by frame to their end, undrawn as the headless app
// plays them; false on a failure.
bool playToEnd(AppRig& rig, std::vector<app::ScriptCommand> commands);

inline double msSince(Stopwatch::time_point t0) {
  return std::chrono::duration<double, std::milli>(Stopwatch::now() - t0).count();
}

}  // namespace nt::bench
