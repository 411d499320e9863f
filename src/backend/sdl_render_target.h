#pragma once
// Draws the display list with an SDL renderer: content coordinates are
// letterboxed into the output, images are loaded once (the "@2x"/"@4x"
// variant the density asks for, else the plain file) and texts are rendered
// with SDL_ttf and kept while they are used.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "framework/render_target.h"

namespace nt::backend {

// The one uniform scale that fits the whole content area into the output,
// centred, with bars on the sides it does not fill.
struct Letterbox {
  double scale = 1;    // output pixels per content unit
  double offsetX = 0;  // pixels
  double offsetY = 0;
  static Letterbox fit(int outW, int outH, double contentW, double contentH);
  SDL_FPoint toPixels(Point p) const {
    return {static_cast<float>(offsetX + p.x * scale), static_cast<float>(offsetY + p.y * scale)};
  }
};

// Loads fonts from the resources' fonts/ folder at pixel sizes; shared by
// the measurer and the renderer so measured and drawn sizes agree.
class FontCache {
 public:
  explicit FontCache(std::filesystem::path fontDir) : dir_(std::move(fontDir)) {}
  ~FontCache();
  TTF_Font* get(const std::string& name, int pixelSize);

 private:
  std::filesystem::path dir_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// Measures text in content units for a given density (pixels per unit).
class SdlTextMeasurer : public TextMeasurer {
 public:
  SdlTextMeasurer(std::shared_ptr<FontCache> fonts, double pixelsPerUnit)
      : fonts_(std::move(fonts)), density_(pixelsPerUnit) {}
  TextSize measure(const TextStyle& style, const std::string& text) const override;

 private:
  std::shared_ptr<FontCache> fonts_;
  double density_;
};

class SdlRenderTarget : public RenderTarget {
 public:
  SdlRenderTarget(SDL_Renderer* renderer, std::filesystem::path resourceDir, std::shared_ptr<FontCache> fonts);
  ~SdlRenderTarget() override;

  // Starts a frame: clears to black, fills the content area with the colour.
  void beginFrame(const Letterbox& box, double contentW, double contentH, const Colour& background);
  // Drops text textures not used since the previous frame.
  void endFrame();

  void drawImage(const std::string& path, const Quad& quad, double alpha) override;
  void fillPolygon(const std::vector<Point>& points, const Colour& colour, double alpha) override;
  void drawText(const TextStyle& style, const std::string& text, const Quad& quad, double alpha) override;
  void pushClip(const Bounds& bounds) override;
  void popClip() override;

  // The file an image path resolves to at a density (for tests and tools).
  std::filesystem::path resolveImage(const std::string& path, double pixelsPerUnit) const;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
  };
  SDL_Texture* image(const std::string& path);
  void drawQuad(SDL_Texture* tex, const Quad& quad, const Colour& colour, double alpha);
  void applyClip();

  SDL_Renderer* renderer_;
  std::filesystem::path resources_;
  std::shared_ptr<FontCache> fonts_;
  Letterbox box_;
  std::map<std::string, Texture> images_;
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  std::map<std::string, TextEntry> texts_;
  std::uint64_t frame_ = 0;
  std::vector<SDL_Rect> clips_;
  SDL_Rect contentRect_{};
};

}  // namespace nt::backend
