// The app in a browser. The page's animation frames drive the same frame a
// desktop window runs; the device is the browser's viewport at its pixel
// ratio, held in landscape; the saved games live in the page's IndexedDB.
// The page talks to it through window.nighttrail (web/page.js).
#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/app_session.h"
#include "app/frame_pacer.h"
#include "backend/web/browser_documents.h"
#include "backend/web/resource_fetch.h"

namespace {

constexpr const char* kDocuments = "/documents";
constexpr const char* kResources = "/resources";
// The --events trace goes to the page's memory; window.nighttrail.events() reads it.
constexpr const char* kEvents = "/tmp/events.jsonl";
// Where the page keeps the resources fetched after the start (the board's tiles).
constexpr const char* kLaterResources = "pictures/";
// An animation frame this early still counts as the next step's: a display's
// frames jitter around 1/60 s, and skipping one for being a little early
// would halve the frame rate.
constexpr auto kEarlyFrame = std::chrono::milliseconds(4);

EM_JS(int, nt_viewport_pixels, (int wide), {
  const ratio = window.devicePixelRatio || 1;
  const w = Math.round(window.innerWidth * ratio);
  const h = Math.round(window.innerHeight * ratio);
  return wide ? Math.max(w, h) : Math.min(w, h);
});

EM_JS(void, nt_show_failure, (int status), {
  if (Module.ntFailed) Module.ntFailed(status);
});

struct WebApp {
  nt::app::Options options;
  std::unique_ptr<nt::app::AppSession> session;
  nt::app::FramePacer pacer{nt::app::FramePacer::Clock::now()};
  bool stopped = false;
  bool fetching = false;
};

WebApp& app() {
  static WebApp instance;
  return instance;
}

void stop() {
  WebApp& w = app();
  if (w.stopped) return;
  w.stopped = true;
  emscripten_cancel_main_loop();
  if (w.session) w.session->finish();
}

void frame() {
  WebApp& w = app();
  using Clock = nt::app::FramePacer::Clock;
  if (!w.session) {
    // The menu decides what to offer from the saved games: wait for them.
    if (!nt::backend::web::documentsLoaded()) return;
    int status = 0;
    nt::app::PlatformHooks platform;
    platform.documentsChanged = [] { nt::backend::web::syncDocuments(); };
    w.session = nt::app::setUpApp(w.options, status, platform);
    if (!w.session) {
      w.stopped = true;
      emscripten_cancel_main_loop();
      nt_show_failure(status);
      return;
    }
    w.pacer = nt::app::FramePacer(Clock::now());
  }
  if (Clock::now() + kEarlyFrame < w.pacer.nextFrame()) return;
  if (w.session->frame() == nt::app::AppSession::Frame::Stop) {
    stop();
    return;
  }
  // The board's tiles follow the menu's first frame, fetched while it shows.
  nt::backend::SdlDisplay& display = w.session->display();
  if (!w.fetching && w.session->framesDrawn() > 0) {
    w.fetching = true;
    nt::backend::web::fetchResources(kLaterResources, kResources, display.awaitedPictureFiles());
  }
  display.pictureFilesArrived(nt::backend::web::takeFetchedResources());
  const auto plan = w.pacer.afterFrame(Clock::now());
  for (int i = 0; i < plan.missedSteps; ++i) w.session->catchUp();
}

std::string readEvents() {
  std::ifstream in(kEvents, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" {

// Every shown object that takes taps, as the script's `dump` writes it, with
// window bounds in the canvas's own pixels; "null" before the app runs.
EMSCRIPTEN_KEEPALIVE const char* nt_web_dump() {
  static std::string text;
  WebApp& w = app();
  if (!w.session || w.stopped) return "null";
  nt::app::AppSession& s = *w.session;
  text = nt::app::ScriptRunner::dumpTappables(s.runtime(), [&s](nt::Point p) { return s.toWindow(p); }).dump();
  return text.c_str();
}

// The controller's events so far, one JSON line each, as --events writes them.
EMSCRIPTEN_KEEPALIVE const char* nt_web_events() {
  static std::string text;
  text = readEvents();
  return text.c_str();
}

// Another tab of the app took over: stop here, so only one writes the saved games.
EMSCRIPTEN_KEEPALIVE void nt_web_release() { stop(); }

}  // extern "C"

int main() {
  WebApp& w = app();
  w.options.deviceWide = nt_viewport_pixels(1);
  w.options.deviceHigh = nt_viewport_pixels(0);
  w.options.documents = kDocuments;
  w.options.resources = kResources;
  w.options.events = kEvents;
  nt::backend::web::mountDocuments(kDocuments);
  // 0: the browser's animation frames; true: main never returns.
  emscripten_set_main_loop(frame, 0, true);
  return 0;
}
