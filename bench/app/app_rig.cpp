/*
 * Builds the whole app without a window, steps it one frame at a time and takes it down again. The
 * display is opened first, because the runtime is given its measurer, and the services, pages and
 * start-up then build on the runtime. play() only installs a script runner; frame() ticks it once,
 * then takes the decoded pictures and steps the runtime, and drops the runner when it ends, so
 * callers watch playing() and error(). Failures while building or reading a script throw, while a
 * failing command only fills error_.
 */
#include "app_rig.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/app_session.h"
#include "app/startup.h"
#include "pages/pages.h"
#include "settings/content_area.h"
#include "settings/style.h"

namespace nt::bench {

ScratchDir::ScratchDir(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("nighttrail-bench-" + name + "-" + std::to_string(::getpid()))) {
  // The path depends only on name and process id, so a second object with the same name in one
  // process empties the first one's folder.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // The overload with an error code does not throw for a failed removal, which in a destructor
  // would end the process.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::vector<app::ScriptCommand> scriptFromText(const std::string& text) {
  auto parsed = app::parseScript(text);
  if (!parsed.ok()) throw std::runtime_error(parsed.error);
  std::erase_if(parsed.commands, [](const app::ScriptCommand& c) {
    return c.kind == app::ScriptCommand::Kind::Shot || c.kind == app::ScriptCommand::Kind::Dump;
  });
  return parsed.commands;
}

std::vector<app::ScriptCommand> scriptFrom(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return scriptFromText(text.str());
}

AppRig::AppRig(const std::filesystem::path& documents) {
  const std::filesystem::path resources = NT_TEST_RESOURCES;
  auto board = game::loadBoardData(resources / "data" / "mapPoints.json");
  if (!board.data) throw std::runtime_error("board data: " + board.error);

  // The short side goes in first (750, 1334), so the result's height is the long side and the two
  // are swapped below.
  const auto area = settings::computeContentArea(kDeviceHigh, kDeviceWide);
  backend::DisplayConfig dc;
  dc.pixelsWide = kDeviceWide;
  dc.pixelsHigh = kDeviceHigh;
  dc.contentWidth = area.height;  // landscape: the long side across
  dc.contentHeight = area.width;
  dc.headless = true;
  dc.waitForPictures = false;  // as in a window: a frame never waits for a picture
  dc.resourceDir = resources;
  std::string error;
  display_ = backend::SdlDisplay::open(dc, error);
  if (!display_) throw std::runtime_error("renderer: " + error);

  RuntimeConfig rc;
  rc.build.width = dc.contentWidth;
  rc.build.height = dc.contentHeight;
  rc.files = Files(resources, documents);
  rc.measurer = display_->measurer();
  rc.console = Console([](std::string_view) {});
  runtime_ = std::make_unique<Runtime>(std::move(rc));
  services_ = std::make_unique<app::AppServices>(runtime_->build(), runtime_->console());
  pages::registerPages({*runtime_, board.data});
  // Set after the renderer and pages are made, so the decode time leaves their cost out.
  startedAt_ = Stopwatch::now();
  app::preparePictures(*runtime_, *display_);
  app::startUp(*runtime_, *services_);
}

void AppRig::waitForPictures() {
  while (!display_->picturesReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Only the first wait records a time, and it runs up to the moment the wait notices, not the
  // moment decoding ended.
  if (pictureDecodeMs_ == 0) pictureDecodeMs_ = msSince(startedAt_);
}

AppRig::~AppRig() {
  script_.reset();
  if (runtime_) {
    // The exit event and the teardown come while services and display still exist.
    runtime_->systemEvent("applicationExit");
    runtime_->scenes().teardown();
  }
  services_.reset();
  runtime_.reset();
  display_.reset();
}

AppRig::FrameTimes AppRig::frame(bool draw) {
  FrameTimes t;
  const auto t0 = Stopwatch::now();
  if (script_) {
    const auto status = script_->tick();
    if (status == app::ScriptRunner::Status::Failed) {
      // Copied before the reset, which destroys the runner.
      error_ = script_->error();
      script_.reset();
    } else if (status != app::ScriptRunner::Status::Running) {
      script_.reset();
    }
  }
  display_->takeDecodedPictures();  // what a window does as the decoder reports
  runtime_->step();
  t.updateMs = msSince(t0);
  if (draw) t.drawMs = this->draw();
  return t;
}

double AppRig::draw() {
  const auto t0 = Stopwatch::now();
  display_->render(*runtime_);
  return msSince(t0);
}

void AppRig::play(std::vector<app::ScriptCommand> commands) {
  error_.clear();
  script_ = std::make_unique<app::ScriptRunner>(*runtime_, std::move(commands), app::ScriptHooks{});
}

DisplayObject* AppRig::piece(const std::string& name) {
  DisplayObject* part = app::ScriptRunner::findTappable(*runtime_, name);
  if (!part) return nullptr;
  // The tappable found may be a part inside the piece; its parent is then returned, one level up.
  if (part->name == name) return part;
  return part->parent();
}

bool playToEnd(AppRig& rig, std::vector<app::ScriptCommand> commands) {
  rig.play(std::move(commands));
  while (rig.playing()) rig.frame(false);
  return rig.error().empty();
}

}  // namespace nt::bench
