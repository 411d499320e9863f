#include "backend/sdl_display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <vector>

namespace nt::backend {

namespace {

// SDL, SDL_image and SDL_ttf are set up once per process and kept until exit.
bool initLibraries(bool video, std::string& error) {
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
    d->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) {
      error = SDL_GetError();
      return nullptr;
    }
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!d->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  d->fonts_ = std::make_shared<FontCache>(config.resourceDir / "fonts");
  d->measurer_ = std::make_shared<SdlTextMeasurer>(d->fonts_, d->pixelsPerUnit());
  d->target_ = std::make_unique<SdlRenderTarget>(d->renderer_, config.resourceDir, d->fonts_);
  return d;
}

SdlDisplay::~SdlDisplay() {
  target_.reset();
  measurer_.reset();
  fonts_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

Letterbox SdlDisplay::letterbox() const {
  int w = config_.pixelsWide, h = config_.pixelsHigh;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Letterbox::fit(w, h, config_.contentWidth, config_.contentHeight);
}

double SdlDisplay::pixelsPerUnit() const {
  // Images and texts are chosen for the device the app was started for.
  return Letterbox::fit(config_.pixelsWide, config_.pixelsHigh, config_.contentWidth, config_.contentHeight).scale;
}

Point SdlDisplay::toContent(double px, double py) const {
  // Mouse positions come in window points; the renderer may have more pixels (high DPI).
  int ww = 1, wh = 1, rw = 1, rh = 1;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &rw, &rh);
  if (!window_) {
    ww = rw;
    wh = rh;
  }
  const double fx = static_cast<double>(rw) / ww, fy = static_cast<double>(rh) / wh;
  const Letterbox b = letterbox();
  return {(px * fx - b.offsetX) / b.scale, (py * fy - b.offsetY) / b.scale};
}

void SdlDisplay::render(const Runtime& runtime) {
  target_->beginFrame(letterbox(), config_.contentWidth, config_.contentHeight, runtime.backgroundColour);
  runtime.draw(*target_);
  target_->endFrame();
}

void SdlDisplay::present() {
  if (window_) SDL_RenderPresent(renderer_);
}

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
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

DisplayEvent SdlDisplay::pump(Input& input, double now) {
  if (desktopFor_ != &input) {
    desktop_ = std::make_unique<DesktopInput>(input);
    desktopFor_ = &input;
  }
  DisplayEvent result = DisplayEvent::None;
  SDL_Event e;
  int rw = 1, rh = 1;
  SDL_GetRendererOutputSize(renderer_, &rw, &rh);
  auto fingerPoint = [&](float fx, float fy) {
    const Letterbox b = letterbox();
    return Point{(fx * rw - b.offsetX) / b.scale, (fy * rh - b.offsetY) / b.scale};
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        result = DisplayEvent::Quit;
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) result = DisplayEvent::Back;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          const Point p = toContent(e.button.x, e.button.y);
          desktop_->mouseDown(p.x, p.y, (SDL_GetModState() & KMOD_CTRL) != 0);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          const Point p = toContent(e.motion.x, e.motion.y);
          desktop_->mouseMove(p.x, p.y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          const Point p = toContent(e.button.x, e.button.y);
          desktop_->mouseUp(p.x, p.y);
        }
        break;
      case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        const Point p = toContent(mx, my);
        const double notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : e.wheel.y;
        desktop_->wheel(p.x, p.y, notches, now);
        break;
      }
      case SDL_FINGERDOWN: {
        const Point p = fingerPoint(e.tfinger.x, e.tfinger.y);
        desktop_->fingerDown(e.tfinger.fingerId, p.x, p.y);
        break;
      }
      case SDL_FINGERMOTION: {
        const Point p = fingerPoint(e.tfinger.x, e.tfinger.y);
        desktop_->fingerMove(e.tfinger.fingerId, p.x, p.y);
        break;
      }
      case SDL_FINGERUP: {
        const Point p = fingerPoint(e.tfinger.x, e.tfinger.y);
        desktop_->fingerUp(e.tfinger.fingerId, p.x, p.y);
        break;
      }
      case SDL_APP_TERMINATING:
        result = DisplayEvent::Quit;
        break;
      default:
        break;
    }
  }
  desktop_->tick(now);
  return result;
}

}  // namespace nt::backend
