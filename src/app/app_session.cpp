/*
 * Runs one session of the app, from wiring the opened display to a runtime until the exit status
 * is handed back. start() builds the parts in dependency order, and the caller then repeats
 * frame() until it answers Stop and ends with finish(). Input, script and game step act on the
 * same runtime, and drawing reads it afterwards. Between frames the outer loop may call restMs()
 * to learn how long to sleep and catchUp() to make up steps. status_ carries a script failure from
 * frame() to finish().
 */
#include "app/app_session.h"

#include <iostream>

#include "app/startup.h"
#include "app/thread_thinker.h"
#include "settings/content_area.h"
#include "framework/helper.h"
#include "pages/back_key.h"
#include "pages/pages.h"

namespace nt::app {

namespace {
// Compared with a counter that starts at 0, so frames 0 to 59 take their step and the 61st call
// stops.
constexpr std::uint64_t kHeadlessFramesWithoutScript = 60;
}  // namespace

void preparePictures(Runtime& runtime, backend::SdlDisplay& display) {
  display.preloadPicture("images/board.png");
  // The check keeps a reference to the display, which therefore has to outlive the runtime's use
  // of it. AppSession declares display_ before rt_, so the runtime is destroyed first.
  runtime.scenes().setReadyCheck([&display](const std::string& scene) {
    return scene == "mainmenu" || display.picturesReady();
  });
}

void followWindowSize(Runtime& runtime, backend::SdlDisplay& display) {
  const auto [across, down] = display.deviceNow();
  // Held upright the page shows its notice to turn the phone, and a desktop
  // window that tall shows the landscape screen letterboxed: a landscape
  // app is not laid out for portrait.
  if (across <= 0 || down <= 0 || across < down) return;
  const auto content = settings::contentAsHeld(across, down);
  display.resizeContent(across, down, content.width, content.height);
  runtime.resize(content.width, content.height);
}

AppSession::AppSession(const Options& options, game::BoardLoad board, OpenedDisplay opened)
    : options_(options), board_(std::move(board)), display_(std::move(opened.display)) {}

AppSession::~AppSession() = default;

std::unique_ptr<AppSession> AppSession::start(const Options& options, const AppPaths& paths, game::BoardLoad board,
                                              OpenedDisplay opened, std::vector<ScriptCommand> commands,
                                              int& status, const PlatformHooks& platform) {
  // Copied before opened is moved into the session, because the content size is still needed for
  // the runtime below.
  const auto dc = opened.config;
  std::unique_ptr<AppSession> s(new AppSession(options, std::move(board), std::move(opened)));

  RuntimeConfig rc;
  rc.build.debug = options.debug;
  rc.build.width = dc.contentWidth;
  rc.build.height = dc.contentHeight;
  rc.files = Files(paths.resources, paths.documents);
  rc.files.setDocumentsChangedHook(platform.documentsChanged);
  rc.measurer = s->display_->measurer();
  s->rt_ = std::make_unique<Runtime>(std::move(rc));
  Runtime& rt = *s->rt_;
  s->services_ = std::make_unique<AppServices>(rt.build(), rt.console());

  // Set up before startUp(), so events raised while the first scene comes up reach the log too.
  // The trace holds a plain pointer; the session owns the log.
  if (options.events) {
    s->eventLog_ = std::make_unique<EventLogFile>(*options.events);
    if (!s->eventLog_->ok()) {
      std::cerr << "nighttrail: cannot write " << options.events->string() << "\n";
      status = 2;
      return nullptr;
    }
    EventLogFile* log = s->eventLog_.get();
    rt.setEventTrace([log](const Event& e) { log->write(e); });
  }

  if (!options.headless)
    helper::debug("[SdlDisplay][open] Renderer " + s->display_->rendererName() + ": " + s->display_->rendererReason(),
                  rt.console(), rt.build().debug);

  pages::PageContext pages{rt, s->board_.data, options.seed};
#ifndef __EMSCRIPTEN__
  // The page has no threads: there the computer thinks within its frames.
  if (!options.thinkOnFrames) pages.thinkers = makeThreadThinker;
#endif
  // Registration comes before startUp(), which asks for the first scene, and so does the ready
  // check that scene changes are held to.
  pages::registerPages(pages);
  preparePictures(rt, *s->display_);
  startUp(rt, *s->services_, options.resumeAtOnce ? FirstScene::SavedGameAtOnce : FirstScene::Menu);
  s->display_->setStatusBarHidden(rt.statusBarHidden);

  // The hooks capture the bare session pointer, which stays valid because the session owns the
  // runner and cannot be copied. Screenshots count as drawn frames, so framesDrawn() advances in
  // headless runs as well.
  if (options.script) {
    AppSession* self = s.get();
    ScriptHooks hooks;
    hooks.screenshot = [self](const std::string& path, std::string& err) {
      self->display_->renderWhole(*self->rt_);
      ++self->framesDrawn_;
      return self->display_->saveScreenshot(path, err);
    };
    hooks.toWindow = [self](Point p) { return self->toWindow(p); };
    hooks.framesDrawn = [self] { return self->framesDrawn_; };
    hooks.renderer = [self] { return self->display_->rendererName(); };
    s->script_ = std::make_unique<ScriptRunner>(rt, std::move(commands), hooks);
  }
  status = 0;
  return s;
}

// Scales first, then shifts by the letterbox's margin: with scale 2 and offsetX 100, a content x
// of 30 lands at 160.
Point AppSession::toWindow(Point p) const {
  const auto box = display_->letterbox();
  return Point{box.offsetX + p.x * box.scale, box.offsetY + p.y * box.scale};
}

// The order matters: input and the script's command come before the step, so their effect is part
// of the same frame's step and drawing. A frame that answers Stop returns before stepping.
AppSession::Frame AppSession::frame() {
  Runtime& rt = *rt_;
  const std::uint64_t frame = frames_++;
  if (!options_.headless) {
    const auto ev = display_->pump(rt.input(), rt.clock().now());
    if (ev == backend::DisplayEvent::Quit) return Frame::Stop;
    if (ev == backend::DisplayEvent::Back) pages::pressBack(rt);
    if (display_->takeResized()) followWindowSize(rt, *display_);
    if (display_->takeLeftScreen()) leaveScreen();
  }
  if (script_) {
    const auto s = script_->tick();
    if (s == ScriptRunner::Status::Failed) {
      std::cerr << "nighttrail: " << options_.script->string() << ": " << script_->error() << "\n";
      status_ = 2;
      return Frame::Stop;
    }
    if (s == ScriptRunner::Status::Quit) return Frame::Stop;
    if (s == ScriptRunner::Status::Finished) {
      // With a window the app plays on after its script. Dropping the runner sends later frames
      // past this branch and takes the script out of restMs().
      script_.reset();
      if (options_.headless) return Frame::Stop;
    }
  } else if (options_.headless && frame >= kHeadlessFramesWithoutScript) {
    return Frame::Stop;
  }
  rt.step();
  if (!options_.headless) {
    // Only a frame that shows something new is drawn (and presented).
    if (display_->takeExposed()) schedule_.invalidate();
    if (schedule_.shouldDraw(rt) || options_.drawEveryFrame) {
      display_->render(rt);
      display_->present();
      ++framesDrawn_;
    } else {
      // A still screen is the time for pictures asked for early: in a page,
      // which has no decoder thread, the board is decoded here while the menu
      // stands still, not when New Game is tapped.
      display_->takeDecodedPictures();
    }
  }
  return Frame::Continue;
}

void AppSession::leaveScreen() {
  rt_->leftScreen();
  // Asked after leftScreen(), so the schedule judges the screen with the private things already
  // put away.
  if (options_.headless || !schedule_.shouldDraw(*rt_)) return;
  display_->render(*rt_);
  display_->present();
  ++framesDrawn_;
}

std::optional<double> AppSession::restMs() const {
  if (options_.drawEveryFrame || display_->picturesWaitForAFrame()) return 0.0;
  auto rest = FrameSchedule::restMs(*rt_);
  // The sooner of the two wins: 200 ms for the runtime and 50 for the script give 50. When the
  // runtime has no limit, the script's own figure is used.
  if (script_) rest = std::min(rest.value_or(script_->restMs()), script_->restMs());
  return rest;
}

int AppSession::finish() {
  Runtime& rt = *rt_;
  if (options_.screenshot) {
    display_->renderWhole(rt);
    std::string err;
    if (!display_->saveScreenshot(*options_.screenshot, err)) {
      std::cerr << "nighttrail: cannot write " << options_.screenshot->string() << ": " << err << "\n";
      // A status set earlier is kept, so a failed script still ends with 2 even if the screenshot
      // fails as well.
      if (status_ == 0) status_ = 1;
    }
  }
  // Sent while the scenes still exist; after the teardown none would be there to hear it.
  rt.systemEvent("applicationExit");
  rt.scenes().teardown();
  return status_;
}

}  // namespace nt::app
