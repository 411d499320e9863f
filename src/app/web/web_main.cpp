// The app in a browser. The page's animation frames drive the same frame a
// desktop window runs, and rest as a window does (app/web/page_loop.h); the
// device is the browser's viewport at its pixel ratio, held in landscape;
// the saved games live in the page's IndexedDB; the screen is kept awake
// while a game is in play.
// The page talks to it through window.nighttrail (web/page.js).
#include <emscripten.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/app_session.h"
#include "app/frame_pacer.h"
#include "app/web/page_loop.h"
#include "backend/web/browser_documents.h"
#include "backend/web/event_wake.h"
#include "backend/web/resource_fetch.h"
#include "pages/board_scene.h"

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

// Set by the page when this tab takes its game back from a newer one.
EM_JS(int, nt_resume_at_once, (), { return Module.ntResumeAtOnce ? 1 : 0; });

EM_JS(void, nt_show_failure, (int status), {
  if (Module.ntFailed) Module.ntFailed(status);
});

EM_JS(void, nt_keep_screen_awake, (int on), {
  if (Module.ntKeepAwake) Module.ntKeepAwake(!!on);
});

struct WebApp {
  nt::app::Options options;
  std::unique_ptr<nt::app::AppSession> session;
  nt::app::FramePacer pacer{nt::app::FramePacer::Clock::now()};
  // When the rest that the next wake ends was due to end (a timer's), or none.
  std::optional<nt::app::FramePacer::Clock::time_point> restDue;
  bool awake = false;
  bool stopped = false;
  bool fetching = false;
};

WebApp& app() {
  static WebApp instance;
  return instance;
}

void keepScreenAwake(bool on) {
  WebApp& w = app();
  if (w.awake == on) return;
  w.awake = on;
  nt_keep_screen_awake(on ? 1 : 0);
}

void stop() {
  WebApp& w = app();
  if (w.stopped) return;
  w.stopped = true;
  keepScreenAwake(false);
  if (w.session) w.session->finish();
}

bool startSession() {
  WebApp& w = app();
  int status = 0;
  nt::app::PlatformHooks platform;
  platform.documentsChanged = [] { nt::backend::web::syncDocuments(); };
  w.session = nt::app::setUpApp(w.options, status, platform);
  if (!w.session) {
    w.stopped = true;
    nt_show_failure(status);
    return false;
  }
  nt::backend::web::wakeOnEvents();
  w.pacer = nt::app::FramePacer(nt::app::FramePacer::Clock::now());
  return true;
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

// One animation frame of the page's loop (app/web/page_loop.h): the app's
// frame when it is due, then what the loop does next.
EMSCRIPTEN_KEEPALIVE double nt_web_frame() {
  namespace loop = nt::app::web;
  using Clock = nt::app::FramePacer::Clock;
  WebApp& w = app();
  if (w.stopped) return loop::kStopped;
  if (!w.session) {
    // The menu decides what to offer from the saved games: wait for them.
    if (!nt::backend::web::documentsLoaded()) return loop::kNextFrame;
    if (!startSession()) return loop::kStopped;
  }
  if (Clock::now() + kEarlyFrame < w.pacer.nextFrame()) return loop::kNextFrame;
  nt::backend::SdlDisplay& display = w.session->display();
  display.pictureFilesArrived(nt::backend::web::takeFetchedResources());
  if (w.session->frame() == nt::app::AppSession::Frame::Stop) {
    stop();
    return loop::kStopped;
  }
  // The board's tiles follow the menu's first frame, fetched while it shows.
  if (!w.fetching && w.session->framesDrawn() > 0) {
    w.fetching = true;
    nt::backend::web::fetchResources(kLaterResources, kResources, display.awaitedPictureFiles());
  }
  keepScreenAwake(nt::pages::gameInPlay(w.session->runtime().scenes().current()));
  const auto plan = w.pacer.afterFrame(Clock::now());
  for (int i = 0; i < plan.missedSteps; ++i) w.session->catchUp();
  const auto rest = nt::app::FramePacer::restAfter(plan, w.session->restMs(), Clock::now());
  w.restDue = rest.due;
  if (rest.nextFrame) return loop::kNextFrame;
  return rest.waitMs ? std::max(*rest.waitMs, 1.0) : loop::kUntilInput;
}

// The first frame after a rest: the steps whose time passed while it rested.
EMSCRIPTEN_KEEPALIVE void nt_web_wake() {
  WebApp& w = app();
  if (!w.session || w.stopped) return;
  const int steps = w.pacer.afterRest(nt::app::FramePacer::Clock::now(), w.restDue);
  for (int i = 0; i < steps; ++i) w.session->catchUp();
}

// The page is being hidden, left or frozen: whatever is private is put away
// and drawn so before the page stops.
EMSCRIPTEN_KEEPALIVE void nt_web_leave_screen() {
  WebApp& w = app();
  if (w.session && !w.stopped) w.session->leaveScreen();
}

// The first frame after the page was hidden or frozen: the game goes on from
// where it stood, as if no time had passed.
EMSCRIPTEN_KEEPALIVE void nt_web_restart() {
  WebApp& w = app();
  w.restDue.reset();
  w.pacer.restartAt(nt::app::FramePacer::Clock::now());
}

}  // extern "C"

int main() {
  WebApp& w = app();
  w.options.deviceWide = nt_viewport_pixels(1);
  w.options.deviceHigh = nt_viewport_pixels(0);
  w.options.documents = kDocuments;
  w.options.resources = kResources;
  w.options.events = kEvents;
  w.options.resumeAtOnce = nt_resume_at_once() != 0;
  nt::backend::web::mountDocuments(kDocuments);
  // The page's animation frames run the app from here on; the runtime stays
  // after main returns.
  nt::app::web::startPageLoop();
  return 0;
}
