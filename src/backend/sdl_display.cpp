#include "backend/sdl_display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nt::backend {

namespace {

// SDL, SDL_image and SDL_ttf are set up once per process and kept until exit.
bool initLibraries(bool video, std::string& error) {
  // Set only once events, timer and fonts are all up, so a failed start is tried again at the next
  // open. Video is checked apart from it: a headless display opened first does not keep a later
  // window from getting video.
  static bool done = false;
  if (!done) {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      error = SDL_GetError();
      return false;
    }
    if (TTF_Init() != 0) {
      error = TTF_GetError();
      return false;
    }
    IMG_Init(IMG_INIT_PNG);
    done = true;
  }
  if (video && !SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
constexpr bool kLinuxDesktop = true;
#else
constexpr bool kLinuxDesktop = false;
#endif

// Gives null on failure, and open then moves to the next attempt. The driver hint is set every
// time, even to "", so that the first attempt's driver name does not carry over into the second.
SDL_Renderer* createRenderer(SDL_Window* window, const RendererAttempt& attempt) {
  // Overrides SDL_RENDER_DRIVER, which the choice has already weighed.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, attempt.driver.c_str(), SDL_HINT_OVERRIDE);
  if (attempt.kind == RendererKind::Accelerated)
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Read before the window's surface is first made. At normal priority, so
  // SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
  if (attempt.nativeFramebuffer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // No vsync to ask for: the window's loop paces the frames itself.
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::open(const DisplayConfig& config, std::string& error) {
  if (!initLibraries(!config.headless, error)) return nullptr;
  std::unique_ptr<SdlDisplay> d(new SdlDisplay(config));
  if (config.headless) {
    d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.pixelsWide, config.pixelsHigh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d->surface_) {
      error = SDL_GetError();
      return nullptr;
    }
    d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
  } else {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Half the device's pixels keeps a phone-sized window on a desktop screen.
    int w = config.pixelsWide, h = config.pixelsHigh;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && (w > mode.w * 0.9 || h > mode.h * 0.9)) {
      const double f = std::min(mode.w * 0.9 / w, mode.h * 0.9 / h);
      w = static_cast<int>(w * f);
      h = static_cast<int>(h * f);
    }
    const Uint32 flags = config.screenIsTheDevice ? SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALLOW_HIGHDPI
                                                  : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    d->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!d->window_) {
      error = SDL_GetError();
      return nullptr;
    }
    // A landscape size is laid out anew (an upright one letterboxed); below
    // half the content units the texts could no longer be read.
    SDL_SetWindowMinimumSize(d->window_, static_cast<int>(config.contentWidth / 2),
                             static_cast<int>(config.contentHeight / 2));
    RendererFacts facts;
    facts.request = config.renderer;
    if (const char* named = SDL_getenv("SDL_RENDER_DRIVER")) facts.renderDriverVariable = named;
    facts.linuxDesktop = kLinuxDesktop;
    facts.deviceNodes = graphicsDeviceNodesPresent;
    const RendererChoice choice = chooseRenderer(facts);
    d->rendererReason_ = choice.reason;
    for (const RendererAttempt& attempt : choice.attempts) {
      d->renderer_ = createRenderer(d->window_, attempt);
      if (d->renderer_) break;
      // The next one is the fallback: say why it is used.
      d->rendererReason_ += std::string(" (failed: ") + SDL_GetError() + ")";
    }
  }
  if (!d->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  if (d->window_) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(d->renderer_, &outW, &outH);
    // Longer side to longer side: a page opened upright holds the landscape device turned.
    if (outW > 0 && outH > 0)
      d->devicePerPixel_ = static_cast<double>(std::max(config.pixelsWide, config.pixelsHigh)) / std::max(outW, outH);
  }
  d->fonts_ = std::make_shared<FontCache>(config.resourceDir / "fonts");
  d->measurer_ = std::make_shared<SdlTextMeasurer>(d->fonts_, d->pixelsPerUnit());
  d->target_ = std::make_unique<SdlRenderTarget>(d->renderer_, config.resourceDir, d->fonts_);
  d->target_->setWaitForPictures(config.headless && config.waitForPictures);
  d->target_->setKeepScaledCopy(config.keepScaledCopies);
  d->target_->setLevelledFrom(config.levelledFrom);
  return d;
}

// The target's textures belong to the renderer, so they go first, and the renderer goes before the
// surface or window it draws on. Resetting fonts_ only drops this object's share: a measurer
// handed out earlier keeps the cache alive.
SdlDisplay::~SdlDisplay() {
  target_.reset();
  measurer_.reset();
  fonts_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string SdlDisplay::rendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
  return info.name;
}

// Without a window, points and pixels are taken as equal, so mouse positions are not rescaled.
WindowGeometry SdlDisplay::geometry() const {
  WindowGeometry g;
  g.outputW = config_.pixelsWide;
  g.outputH = config_.pixelsHigh;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &g.outputW, &g.outputH);
  g.windowW = g.outputW;
  g.windowH = g.outputH;
  if (window_) SDL_GetWindowSize(window_, &g.windowW, &g.windowH);
  g.contentW = config_.contentWidth;
  g.contentH = config_.contentHeight;
  return g;
}

// With the default config both 1334 / 667 and 750 / 375 give 2, so the "@2x" images are looked
// for. Resizing the window does not change this value; useDevice does.
double SdlDisplay::pixelsPerUnit() const {
  // Images and texts are chosen for the device the app was started for.
  return Letterbox::fit(config_.pixelsWide, config_.pixelsHigh, config_.contentWidth, config_.contentHeight).scale;
}

void SdlDisplay::setStatusBarHidden(bool hidden) {
  if (!window_ || !config_.screenIsTheDevice) return;
  SDL_SetWindowFullscreen(window_, hidden ? SDL_WINDOW_FULLSCREEN : 0);
}

// The measurer is replaced, not altered: whoever holds the earlier one goes on measuring at the
// old scale and must call measurer() again.
void SdlDisplay::useDevice(int pixelsWide, int pixelsHigh, double contentWidth, double contentHeight) {
  config_.pixelsWide = pixelsWide;
  config_.pixelsHigh = pixelsHigh;
  config_.contentWidth = contentWidth;
  config_.contentHeight = contentHeight;
  measurer_ = std::make_shared<SdlTextMeasurer>(fonts_, pixelsPerUnit());
}

std::pair<int, int> SdlDisplay::deviceNow() const {
  const auto g = geometry();
  return {static_cast<int>(std::lround(g.outputW * devicePerPixel_)),
          static_cast<int>(std::lround(g.outputH * devicePerPixel_))};
}

void SdlDisplay::resizeContent(int pixelsWide, int pixelsHigh, double contentWidth, double contentHeight) {
  config_.pixelsWide = pixelsWide;
  config_.pixelsHigh = pixelsHigh;
  config_.contentWidth = contentWidth;
  config_.contentHeight = contentHeight;
  target_->forgetScaledCopies();
  exposed_ = true;
}

void SdlDisplay::preloadPicture(const std::string& path) { target_->preload(path, pixelsPerUnit()); }

bool SdlDisplay::picturesReady() {
  if (config_.headless && config_.waitForPictures) {
    target_->takeDecoded(true);
    return true;
  }
  // Goes through takeDecodedPictures, not straight to the target, so that a picture finished
  // during this poll also marks the window for redrawing.
  takeDecodedPictures();
  return target_->decoded();
}

std::vector<std::string> SdlDisplay::awaitedPictureFiles() const { return target_->awaitedFiles(); }

void SdlDisplay::pictureFilesArrived(const std::vector<std::string>& files) {
  if (target_->filesArrived(files)) exposed_ = true;
}

bool SdlDisplay::takeDecodedPictures() {
  if (!target_->takeDecoded(false)) return false;
  exposed_ = true;
  return true;
}

void SdlDisplay::render(const Runtime& runtime) {
  target_->beginFrame(letterbox(), config_.contentWidth, config_.contentHeight, runtime.backgroundColour);
  runtime.draw(*target_);
  target_->endFrame();
}

// The previous setting is put back afterwards, or a window would go on blocking on the decoder in
// later frames.
void SdlDisplay::renderWhole(const Runtime& runtime) {
  const bool waits = target_->waitsForPictures();
  target_->setWaitForPictures(true);
  render(runtime);
  target_->setWaitForPictures(waits);
}

void SdlDisplay::present() {
  if (window_) SDL_RenderPresent(renderer_);
}

// Reads the renderer's current pixels. SDL does not promise what the back buffer holds after a
// present, so for a window call this after rendering and before present.
bool SdlDisplay::saveScreenshot(const std::filesystem::path& path, std::string& error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // A failure to make the folder is not reported here; saving then fails and supplies the error.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

std::vector<std::uint8_t> SdlDisplay::readPixels(int& width, int& height) const {
  width = height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (pixels.empty() ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
    pixels.clear();
  return pixels;
}

// The limit is cut to whole milliseconds: 16.7 waits up to 16, and anything below 1 returns at
// once.
void SdlDisplay::waitForEvent(std::optional<double> ms) {
  if (!window_) return;
  if (!ms) {
    SDL_WaitEvent(nullptr);
  } else if (*ms >= 1) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(*ms));
  }
}

DisplayEvent SdlDisplay::pump(Input& input, double now) {
  if (eventsFor_ != &input) {
    events_ = std::make_unique<SdlEventMapper>(input);
    eventsFor_ = &input;
  }
  DisplayEvent result = DisplayEvent::None;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          exposed_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          exposed_ = true;
          resized_ = true;
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          leftScreen_ = true;
          break;
        default:
          break;
      }
    } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
      leftScreen_ = true;
    } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      target_->forgetScaledCopies();
      exposed_ = true;
    } else if (e.type == SDL_USEREVENT) {
      // The decoder finished a band: its textures are made here, between frames.
      takeDecodedPictures();
      continue;
    }
    // The window may have been resized by the event before: measure it anew.
    result = std::max(result, events_->handle(e, geometry(), now));
  }
  events_->endFrame(now);
#if defined(__EMSCRIPTEN__)
  // A page has no decoder thread to wake it: what a frame asked for is
  // unpacked here, a little at every frame, while the screen moves too.
  takeDecodedPictures();
#endif
  return result;
}

}  // namespace nt::backend
