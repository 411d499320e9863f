/*
 * Draws a runtime without a window, saves the picture and compares it with a reference image.
 * HeadlessRenderer holds an SdlDisplay opened in headless mode. If that cannot be opened the
 * object still exists: drawing does nothing and save() reports the error kept from opening.
 * matchesReference joins the steps: it renders, saves the picture to the temporary folder and lets
 * compareImages count the pixels that differ.
 */
#include "backend/headless_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace nt::backend {

namespace {
DisplayConfig headlessConfig(int pixelsWide, int pixelsHigh, double contentWidth, double contentHeight,
                             const std::filesystem::path& resources, bool keepScaledCopies) {
  DisplayConfig c;
  c.pixelsWide = pixelsWide;
  c.pixelsHigh = pixelsHigh;
  c.contentWidth = contentWidth;
  c.contentHeight = contentHeight;
  c.resourceDir = resources;
  c.keepScaledCopies = keepScaledCopies;
  return c;
}
}  // namespace

HeadlessRenderer::HeadlessRenderer(int pixelsWide, int pixelsHigh, double contentWidth, double contentHeight,
                                   const std::filesystem::path& resources, bool keepScaledCopies)
    : HeadlessRenderer(headlessConfig(pixelsWide, pixelsHigh, contentWidth, contentHeight, resources,
                                      keepScaledCopies)) {}

HeadlessRenderer::HeadlessRenderer(DisplayConfig config) {
  // Set here for both constructors, whatever the given config says.
  config.headless = true;
  display_ = SdlDisplay::open(config, error_);
}

std::shared_ptr<const TextMeasurer> HeadlessRenderer::measurer() const {
  // Without a display the caller still gets a measurer, one that estimates, and not null.
  return display_ ? display_->measurer() : std::make_shared<EstimatingTextMeasurer>();
}

void HeadlessRenderer::render(const Runtime& runtime) {
  if (display_) display_->render(runtime);
}

bool HeadlessRenderer::save(const std::filesystem::path& path, std::string& error) {
  if (!display_) {
    error = error_;
    return false;
  }
  return display_->saveScreenshot(path, error);
}

ImageDiff compareImages(const std::filesystem::path& a, const std::filesystem::path& b, int tol) {
  ImageDiff d;
  SDL_Surface* sa = IMG_Load(a.c_str());
  SDL_Surface* sb = IMG_Load(b.c_str());
  // Both pictures are brought to the same four bytes a pixel, so they can be compared byte by byte
  // whatever format the files use.
  SDL_Surface* ca = sa ? SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_Surface* cb = sb ? SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (!ca || !cb) {
    d.problem = std::string("cannot read ") + (!ca ? a.string() : b.string());
  } else if (ca->w != cb->w || ca->h != cb->h) {
    d.problem = "the sizes differ";
  } else {
    d.comparable = true;
    long differing = 0;
    for (int y = 0; y < ca->h; ++y) {
      // Rows are found by pitch and not by width, since a surface may pad its rows.
      const auto* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
      const auto* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
      for (int x = 0; x < ca->w * 4; x += 4) {
        for (int k = 0; k < 4; ++k) {
          // A pixel counts once, however many of its channels are off, hence the break. The limit
          // itself passes: with a tol of 2, 100 against 102 is equal and 100 against 103 differs.
          if (std::abs(int(ra[x + k]) - int(rb[x + k])) > tol) {
            ++differing;
            break;
          }
        }
      }
    }
    d.differingFraction = static_cast<double>(differing) / (static_cast<double>(ca->w) * ca->h);
  }
  // Every outcome comes through here, so whatever did load is freed even when the other image did
  // not.
  for (SDL_Surface* s : {sa, sb, ca, cb})
    if (s) SDL_FreeSurface(s);
  return d;
}

// Fills in the report on success as well as on failure. With NT_UPDATE_REFERENCES set to 1 it
// overwrites the reference with the new picture and returns true without comparing anything.
bool matchesReference(HeadlessRenderer& screen, const Runtime& runtime, const std::filesystem::path& reference,
                      std::string& report, int tol, double allowed) {
  screen.render(runtime);
  const char* update = std::getenv("NT_UPDATE_REFERENCES");
  if (update && std::strcmp(update, "1") == 0) {
    std::string err;
    if (!screen.save(reference, err)) {
      report = "cannot write " + reference.string() + ": " + err;
      return false;
    }
    report = "reference written: " + reference.string();
    return true;
  }
  // The picture stays in the temporary folder afterwards, so it can be looked at beside the
  // reference.
  const auto actual = std::filesystem::temp_directory_path() / ("nighttrail-actual-" + reference.filename().string());
  std::string err;
  if (!screen.save(actual, err)) {
    report = "cannot write " + actual.string() + ": " + err;
    return false;
  }
  const ImageDiff d = compareImages(actual, reference, tol);
  // A missing reference or one of another size fails here, before the fraction is used, as none
  // was worked out.
  if (!d.comparable) {
    report = d.problem + " (actual image: " + actual.string() + ")";
    return false;
  }
  report = std::to_string(d.differingFraction * 100) + "% of pixels differ (actual image: " + actual.string() + ")";
  // `allowed` is a fraction while the report shows per cent: 0.01 lets 1% of the pixels differ.
  return d.differingFraction <= allowed;
}

}  // namespace nt::backend
