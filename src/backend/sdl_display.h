#pragma once
// The one place the app meets SDL: a window with a renderer (the one
// chooseRenderer picks, the other when that fails), or, headless, a surface
// drawn by SDL's software renderer. It draws frames, reads input into touches and
// writes screenshots.
#include <filesystem>
#include <cstdint>
#include <memory>
#include <vector>
#include <optional>
#include <string>
#include <utility>

#include "backend/renderer_choice.h"
#include "backend/sdl_event_mapper.h"
#include "backend/sdl_render_target.h"
#include "framework/runtime.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace nt::backend {

struct DisplayConfig {
  int pixelsWide = 1334;  // the device as held
  int pixelsHigh = 750;
  double contentWidth = 667;
  double contentHeight = 375;
  bool headless = false;
  // Headless, a picture still decoding when needed is waited for, so that
  // frames on the virtual clock never lack one; false has a headless
  // display treat pictures as a window does (to measure a window's frames).
  bool waitForPictures = true;
  // Large opaque pictures are drawn from a copy kept at their size on
  // screen while they stay put (false draws them from their tiles every
  // frame, the slower way, to measure or compare with). Not in a page:
  // through WebGL, switching to the copy's render target waits for the
  // GPU's process to finish all that came before (its framebuffer check),
  // which cost a panning frame at the largest zoom up to 110 ms of the
  // page's thread; its tiles drawn straight to the screen take 12 at most.
#if defined(__EMSCRIPTEN__)
  bool keepScaledCopies = false;
#else
  bool keepScaledCopies = true;
#endif
  // Large opaque pictures from this many pixels are kept in levels, their
  // tiles held only while shown (the largest value keeps them whole).
  std::int64_t levelledFrom = kLevelledFromPixels;
  // On a phone or tablet the window is the whole screen: it opens full
  // screen, and the status bar can be shown or hidden over it.
  bool screenIsTheDevice = false;
  // Which renderer a window draws with (headless always draws in software).
  RendererRequest renderer = RendererRequest::Auto;
  std::filesystem::path resourceDir;
  std::string title = "Nighttrail";
};

class SdlDisplay {
 public:
  // Nothing on failure, with the reason in `error`.
  static std::unique_ptr<SdlDisplay> open(const DisplayConfig& config, std::string& error);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // Device pixels per content unit, which picks the image variants and text sizes.
  double pixelsPerUnit() const;
  // On a phone the screen is the device: once the window is open its pixels
  // (geometry().outputW x outputH) replace the size it was opened for, with
  // the content area worked out for them. Texts are measured anew from here on.
  void useDevice(int pixelsWide, int pixelsHigh, double contentWidth, double contentHeight);
  // Whether the window's size changed since this was last asked.
  bool takeResized() { return std::exchange(resized_, false); }
  // Whether the window left the screen (hidden, minimised, or the app sent
  // to the background) since this was last asked.
  bool takeLeftScreen() { return std::exchange(leftScreen_, false); }
  // The device the window stands for at its size now: its pixels, scaled as
  // they were when it opened (a desktop window opened at a fraction of the
  // device's pixels keeps standing for a device that many times larger).
  std::pair<int, int> deviceNow() const;
  // The window now stands for that device, shown as a content area of that
  // size: the letterbox fits it from the next frame, and pictures asked for
  // from now on come in the variant for its density.
  void resizeContent(int pixelsWide, int pixelsHigh, double contentWidth, double contentHeight);
  // The system's status bar over the app: hidden means full screen. Only a
  // phone or tablet has one; on a desktop this does nothing.
  void setStatusBarHidden(bool hidden);
  std::shared_ptr<const TextMeasurer> measurer() const { return measurer_; }

  // Starts decoding a picture off the event thread, so it is ready before
  // a scene draws it.
  void preloadPicture(const std::string& path);
  // Whether every picture asked for is ready to draw: headless it waits for
  // them (a frame on the virtual clock never lacks one); a window answers
  // at once and meanwhile makes the textures of what is decoded.
  bool picturesReady();
  // Makes the textures of what the decoder has finished (a window does it
  // as the decoder's events arrive); true when a picture became whole.
  bool takeDecodedPictures();
  // Pictures that come as packed tiles (the page's board): the tile files
  // still to come, paths in the resources, and the news that some came
  // (the frame is then drawn again).
  std::vector<std::string> awaitedPictureFiles() const;
  void pictureFilesArrived(const std::vector<std::string>& files);
  // Whether pictures or tiles asked for wait for a frame to decode them:
  // in a page, which has no decoder thread and no event to wake it when
  // they are done, the loop must not rest until they are.
  bool picturesWaitForAFrame() const { return target_->decodesWhenTaken(); }

  void render(const Runtime& runtime);
  // A frame with every picture it shows, waiting for those still decoding
  // (for a screenshot, which must show the screen whole).
  void renderWhole(const Runtime& runtime);
  void present();
  // The last drawn frame as PNG.
  bool saveScreenshot(const std::filesystem::path& path, std::string& error);
  // The last drawn frame's pixels, RGBA row by row (empty when they cannot be read).
  std::vector<std::uint8_t> readPixels(int& width, int& height) const;

  // Windowed: moves pending window events into touches. Returns what the
  // app must act on (the window closed, the back key).
  DisplayEvent pump(Input& input, double now);

  // Whether the window must be drawn whole again whatever the display list
  // shows (it was exposed, resized or restored, or a picture finished
  // loading) since this was last asked.
  bool takeExposed() {
    const bool was = exposed_;
    exposed_ = false;
    return was;
  }
  // Sleeps until an input or window event is waiting, or `ms` have passed
  // (no limit when none is given). The event stays queued for pump().
  void waitForEvent(std::optional<double> ms);

  // Window points to content coordinates under the current letterbox.
  Point toContent(double px, double py) const { return geometry().mouseToContent(px, py); }
  Letterbox letterbox() const { return geometry().letterbox(); }
  // The window's size now, its renderer's pixels and the content area.
  WindowGeometry geometry() const;
  bool headless() const { return config_.headless; }
  SdlRenderTarget& renderTarget() { return *target_; }
  // SDL's name for the renderer in use ("software", "opengl", ...), and why
  // a window uses it.
  std::string rendererName() const;
  const std::string& rendererReason() const { return rendererReason_; }

 private:
  explicit SdlDisplay(const DisplayConfig& config) : config_(config) {}
  DisplayConfig config_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::shared_ptr<FontCache> fonts_;
  std::shared_ptr<SdlTextMeasurer> measurer_;
  std::unique_ptr<SdlRenderTarget> target_;
  std::unique_ptr<SdlEventMapper> events_;
  Input* eventsFor_ = nullptr;
  bool exposed_ = true;
  bool resized_ = false;
  bool leftScreen_ = false;
  double devicePerPixel_ = 1;  // device pixels per window pixel, as opened
  std::string rendererReason_ = "headless";
};

}  // namespace nt::backend
