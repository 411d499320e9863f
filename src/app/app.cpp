#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "app/app_session.h"
#include "app/app_setup.h"
#include "app/frame_pacer.h"

namespace nt::app {

std::unique_ptr<AppSession> setUpApp(const Options& options, int& status, const PlatformHooks& platform) {
  auto commands = readScriptCommands(options);
  if (!commands.value) return status = commands.status, nullptr;
  auto paths = resolvePaths(options);
  if (!paths.value) return status = paths.status, nullptr;
  auto board = loadBoard(paths.value->resources);
  if (!board.value) return status = board.status, nullptr;
  auto opened = openDisplay(options, paths.value->resources);
  if (!opened.value) return status = opened.status, nullptr;
  return AppSession::start(options, *paths.value, std::move(*board.value), std::move(*opened.value),
                           std::move(*commands.value), status, platform);
}

std::unique_ptr<AppSession> setUpApp(const Options& options, int& status) {
  return setUpApp(options, status, PlatformHooks{});
}

int runApp(const Options& options) {
  int status = 0;
  auto session = setUpApp(options, status);
  if (!session) return status;

  // Headless frames run as fast as the machine allows on virtual time. A
  // window keeps to the wall clock: a frame that ran late (the software
  // renderer draws the whole board in about 30 ms) is followed by the steps
  // it missed, so fades, moves and timers keep their pace. When nothing
  // moves, the window rests: it waits for input or for the next timer
  // instead of the next frame, and then makes up the steps of the rest.
  FramePacer pacer(FramePacer::Clock::now());
  const auto catchUp = [&session] { session->catchUp(); };
  while (session->frame() == AppSession::Frame::Continue) {
    if (options.headless) continue;
    const auto rest = pacer.endFrame(FramePacer::Clock::now, catchUp, [&session] { return session->restMs(); });
    if (rest.nextFrame) {
      std::this_thread::sleep_until(rest.waitUntil);
      continue;
    }
    session->display().waitForEvent(rest.waitMs);
    pacer.wake(FramePacer::Clock::now(), catchUp);
  }
  return session->finish();
}

}  // namespace nt::app
