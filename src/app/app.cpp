#include "app/app.h"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/app_services.h"
#include "app/event_log_file.h"
#include "app/frame_pacer.h"
#include "app/script_runner.h"
#include "app/startup.h"
#include "backend/platform_paths.h"
#include "backend/resource_reader.h"
#include "backend/sdl_display.h"
#include "framework/runtime.h"
#include "game/board/board_data.h"
#include "pages/back_key.h"
#include "pages/pages.h"
#include "settings/content_area.h"

namespace nt::app {

namespace {

constexpr int kHeadlessFramesWithoutScript = 60;
#if defined(__ANDROID__)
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

// The content area for a device as held: worked out in portrait terms and
// turned with the screen.
struct ContentSize {
  double width, height;
};
ContentSize contentFor(int pixelsWide, int pixelsHigh) {
  const auto area = settings::computeContentArea(std::min(pixelsWide, pixelsHigh), std::max(pixelsWide, pixelsHigh));
  return pixelsWide > pixelsHigh ? ContentSize{area.height, area.width} : ContentSize{area.width, area.height};
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

}  // namespace

int runApp(const Options& options) {
  // The script is read before anything opens, so a bad one fails fast.
  std::vector<ScriptCommand> commands;
  if (options.script) {
    auto text = readFile(*options.script);
    if (!text) {
      std::cerr << "nighttrail: cannot read script " << options.script->string() << "\n";
      return 2;
    }
    auto parsed = parseScript(*text);
    if (!parsed.ok()) {
      std::cerr << "nighttrail: " << options.script->string() << ": " << parsed.error << "\n";
      return 2;
    }
    commands = std::move(parsed.commands);
  }

  const auto exeDir = backend::executableDir();
  std::filesystem::path resources;
  if (options.resources) {
    resources = *options.resources;
  } else if (kResourcesArePackageAssets) {
    resources.clear();  // read through SDL from the app package
  } else if (auto found = backend::findResources(exeDir)) {
    resources = *found;
  } else {
    std::cerr << "nighttrail: cannot find the app's resources next to " << exeDir.string()
              << " (use --resources DIR)\n";
    return 1;
  }
  std::filesystem::path documents;
  if (options.documents) {
    documents = *options.documents;
  } else if (auto pref = backend::preferencePath()) {
    documents = *pref;
  } else {
    std::cerr << "nighttrail: no folder for saved games (use --documents DIR)\n";
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(documents, ec);

  const auto boardText = backend::readResource(resources, "data/mapPoints.json");
  auto board = boardText ? game::parseBoardData(*boardText) : game::BoardLoad{nullptr, "cannot read data/mapPoints.json"};
  if (!board.data) {
    std::cerr << "nighttrail: the board data is damaged: " << board.error << "\n";
    return 1;
  }

  const ContentSize content = contentFor(options.deviceWide, options.deviceHigh);
  backend::DisplayConfig dc;
  dc.pixelsWide = options.deviceWide;
  dc.pixelsHigh = options.deviceHigh;
  dc.contentWidth = content.width;
  dc.contentHeight = content.height;
  dc.headless = options.headless;
  dc.resourceDir = resources;
  dc.screenIsTheDevice = kScreenIsTheDevice;
  std::string error;
  auto display = backend::SdlDisplay::open(dc, error);
  if (!display) {
    if (options.headless) {
      std::cerr << "nighttrail: cannot start the renderer: " << error << "\n";
    } else {
      std::cerr << "nighttrail: no display to open a window on (" << error
                << "); to play without a window run: nighttrail --headless --script FILE\n";
    }
    return 1;
  }
  if (kScreenIsTheDevice && !options.headless) {
    const auto g = display->geometry();
    if (g.outputW > 0 && g.outputH > 0) {
      const ContentSize screen = contentFor(g.outputW, g.outputH);
      display->useDevice(g.outputW, g.outputH, screen.width, screen.height);
      dc.contentWidth = screen.width;
      dc.contentHeight = screen.height;
    }
  }

  RuntimeConfig rc;
  rc.build.debug = options.debug;
  rc.build.width = dc.contentWidth;
  rc.build.height = dc.contentHeight;
  rc.files = Files(resources, documents);
  rc.measurer = display->measurer();
  Runtime rt(std::move(rc));
  AppServices services(rt.build(), rt.console());

  std::unique_ptr<EventLogFile> eventLog;
  if (options.events) {
    eventLog = std::make_unique<EventLogFile>(*options.events);
    if (!eventLog->ok()) {
      std::cerr << "nighttrail: cannot write " << options.events->string() << "\n";
      return 2;
    }
    rt.setEventTrace([&eventLog](const Event& e) { eventLog->write(e); });
  }

  pages::registerPages({rt, board.data});
  startUp(rt, services);
  display->setStatusBarHidden(rt.statusBarHidden);

  ScriptHooks hooks;
  hooks.screenshot = [&](const std::string& path, std::string& err) {
    display->render(rt);
    return display->saveScreenshot(path, err);
  };
  hooks.toWindow = [&](Point p) {
    const auto box = display->letterbox();
    return Point{box.offsetX + p.x * box.scale, box.offsetY + p.y * box.scale};
  };
  std::unique_ptr<ScriptRunner> script;
  if (options.script) script = std::make_unique<ScriptRunner>(rt, std::move(commands), hooks);

  int status = 0;
  FramePacer pacer(FramePacer::Clock::now());
  for (std::uint64_t frames = 0;; ++frames) {
    if (!options.headless) {
      const auto ev = display->pump(rt.input(), rt.clock().now());
      if (ev == backend::DisplayEvent::Quit) break;
      if (ev == backend::DisplayEvent::Back) pages::pressBack(rt);
    }
    if (script) {
      const auto s = script->tick();
      if (s == ScriptRunner::Status::Failed) {
        std::cerr << "nighttrail: " << options.script->string() << ": " << script->error() << "\n";
        status = 2;
        break;
      }
      if (s == ScriptRunner::Status::Quit) break;
      if (s == ScriptRunner::Status::Finished) {
        script.reset();
        if (options.headless) break;
      }
    } else if (options.headless && frames >= kHeadlessFramesWithoutScript) {
      break;
    }
    rt.step();
    if (!options.headless) {
      display->render(rt);
      display->present();
      // A frame that ran late (the software renderer draws the whole board
      // in about 30 ms) is followed by the steps it missed, so fades, moves
      // and timers keep to the wall clock.
      const auto plan = pacer.afterFrame(FramePacer::Clock::now());
      for (int i = 0; i < plan.missedSteps; ++i) rt.step();
      std::this_thread::sleep_until(plan.waitUntil);
    }
  }

  if (options.screenshot) {
    display->render(rt);
    std::string err;
    if (!display->saveScreenshot(*options.screenshot, err)) {
      std::cerr << "nighttrail: cannot write " << options.screenshot->string() << ": " << err << "\n";
      if (status == 0) status = 1;
    }
  }
  rt.systemEvent("applicationExit");
  rt.scenes().teardown();
  return status;
}

}  // namespace nt::app
