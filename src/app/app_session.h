#pragma once
// The app once it is set up: the display, the runtime with its pages, the
// event log and the script. A frame is one call of frame(); the loop that
// calls it (a desktop window's paced loop, a browser's animation frames,
// headless as fast as it can) lives outside, so every platform runs the same
// frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/app_services.h"
#include "app/app_setup.h"
#include "app/event_log_file.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "framework/frame_schedule.h"
#include "framework/runtime.h"

namespace nt::app {

// What a platform adds to a session: a browser writes the documents folder
// through to its IndexedDB after each change.
struct PlatformHooks {
  Files::ChangedHook documentsChanged;
};

// The board's picture, by far the largest, is decoded while the menu shows;
// a board scene asked for before it is ready waits for it once the menu has
// faded out, and then fades in whole.
void preparePictures(Runtime& runtime, backend::SdlDisplay& display);

// The window's size changed: the app is laid out again for the device the
// window now stands for (in landscape; upright it stays as it was).
void followWindowSize(Runtime& runtime, backend::SdlDisplay& display);

class AppSession {
 public:
  // Builds the runtime over the opened display and shows the main menu.
  // Null, with the exit status in `status`, when the events log cannot be
  // written.
  static std::unique_ptr<AppSession> start(const Options& options, const AppPaths& paths, game::BoardLoad board,
                                           OpenedDisplay opened, std::vector<ScriptCommand> commands, int& status,
                                           const PlatformHooks& platform = {});
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  enum class Frame { Continue, Stop };
  // One frame: the window's input, the script's next command, one game
  // step and, with a window, the drawing. Stop when the window closed, the
  // script quit or failed, or a headless run is over.
  Frame frame();
  // One more game step with no input and no drawing, for a frame that ran
  // late or for the time the app rested.
  void catchUp() { rt_->step(); }
  // The app is leaving the screen: what is private is put away and, with a
  // window, drawn so at once (when that changed what it shows), between
  // frames, so that the screen left behind (a hidden page's canvas, the
  // picture a phone keeps of the app) is the one put away.
  void leaveScreen();
  // How long, in ms, the window may wait for input before the next frame
  // is due: 0 while anything moves (or with --draw-every-frame); nothing
  // when only input can change the screen.
  std::optional<double> restMs() const;
  // Frames drawn into the window (headless: for shots) so far.
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  // The last screenshot, the exit event and the scenes' teardown; returns
  // the exit status.
  int finish();

  // A content point in the window's own pixels (a canvas's, in a browser).
  Point toWindow(Point content) const;

  Runtime& runtime() { return *rt_; }
  backend::SdlDisplay& display() { return *display_; }
  bool headless() const { return options_.headless; }

 private:
  AppSession(const Options& options, game::BoardLoad board, OpenedDisplay opened);

  Options options_;
  game::BoardLoad board_;
  std::unique_ptr<backend::SdlDisplay> display_;
  std::unique_ptr<Runtime> rt_;
  std::unique_ptr<AppServices> services_;
  std::unique_ptr<EventLogFile> eventLog_;
  std::unique_ptr<ScriptRunner> script_;
  std::uint64_t frames_ = 0;
  FrameSchedule schedule_;
  std::uint64_t framesDrawn_ = 0;
  int status_ = 0;
};

}  // namespace nt::app
