#pragma once
// Plays a script's commands as real input, one step per frame, on the
// frame clock: headless that is the virtual clock, so a long game plays in
// seconds; in a window it runs in real time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/script.h"
#include "framework/runtime.h"

namespace nt::app {

struct ScriptHooks {
  // Writes the screen as shown to a PNG; false with a reason on failure.
  std::function<bool(const std::string& path, std::string& error)> screenshot;
  // Content coordinates to window pixels, for dumps.
  std::function<Point(Point)> toWindow;
  // Frames drawn so far, written into dumps when set.
  std::function<std::uint64_t()> framesDrawn;
  // SDL's name for the renderer drawing the frames, written into dumps when set.
  std::function<std::string()> renderer;
};

class ScriptRunner {
 public:
  enum class Status { Running, Finished, Quit, Failed };

  ScriptRunner(Runtime& runtime, std::vector<ScriptCommand> commands, ScriptHooks hooks);

  // Called once per frame, before the frame is stepped.
  Status tick();
  const std::string& error() const { return error_; }
  // How long, in ms of game time, the script has nothing to do: the rest of
  // a wait under way; 0 when its next command acts in the next frame.
  double restMs() const;

  // The topmost shown object that takes taps and has this name, or null.
  static DisplayObject* findTappable(Runtime& runtime, const std::string& name);
  // Every shown object that takes taps, as JSON (what `dump` writes), with
  // the game's mode ("hidden" or "open", null off the game board) and the
  // cover over the board ("jack", "detectives", "catchUp", or null).
  static nlohmann::json dumpTappables(Runtime& runtime, const std::function<Point(Point)>& toWindow);

 private:
  bool fail(const ScriptCommand& c, const std::string& message);
  bool stepCommand(const ScriptCommand& c);  // true when the command is done
  bool resolveTapPoint(const ScriptCommand& c, Point& p);
  // Sets the drag that brings the object to the middle of the map's view;
  // false when there is no such object. `dragNeeded` is false when the object
  // already sits closer to the middle than a pan can start.
  bool startReveal(const ScriptCommand& c, bool& dragNeeded);
  bool finishReveal(const ScriptCommand& c);  // fails unless wholly on screen

  Runtime& rt_;
  std::vector<ScriptCommand> commands_;
  ScriptHooks hooks_;
  std::size_t index_ = 0;
  int phase_ = 0;
  double startedAt_ = 0;
  Point from_, to_;  // drag endpoints (reveal makes one too)
  std::string error_;
  bool failed_ = false;
};

}  // namespace nt::app
