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

#include "backend/image_decoder.h"
#include "backend/picture_levels.h"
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

  // Starts decoding a picture on the decoder's thread, the variant for this
  // density, so that it is ready when first drawn.
  void preload(const std::string& path, double pixelsPerUnit);
  // Makes textures of what the decoder has finished; true when a picture
  // became whole or a tile asked for came in (what was drawn without it
  // must be drawn again). With `wait`, first waits until every picture and
  // tile asked for is in.
  bool takeDecoded(bool wait);
  // Whether every picture and tile asked for is in (and the half-size
  // copies of the pictures that come as packed tiles).
  bool decoded() const;
  // Files of packed pictures' tiles (paths in the resources) that have come
  // since: each takes the place its half-size copy stood in for (or, one of
  // the half-size copy, is made a texture ahead). True when the screen
  // shows differently now.
  bool filesArrived(const std::vector<std::string>& files);
  // The tile files the packed pictures still wait for, every half-size
  // copy's before the pictures' own, each picture's in the order of its tiles.
  std::vector<std::string> awaitedFiles() const;
  // Whether what is asked for is decoded only when taken (a page's one thread).
  bool decodesWhenTaken() const { return decoder_.waitsForTake(); }
  // The renderer lost what its target textures held (render targets reset):
  // every kept scaled copy is drawn again before it is next used.
  void forgetScaledCopies();
  // A picture still decoding when it must be drawn: waited for (headless,
  // so that a frame on the virtual clock always shows it), or left out of
  // the frame until it is whole (a window, which must not stall).
  void setWaitForPictures(bool wait) { waitForPictures_ = wait; }
  bool waitsForPictures() const { return waitForPictures_; }

 private:
  // A picture as textures of its tiles; a large opaque one also has its
  // half-size copy, and its own tiles are textures only while shown.
  struct Piece {
    SDL_Rect area, stored;
    SDL_Texture* texture = nullptr;
    std::shared_ptr<const PackedPixels> packed;  // what a dropped texture is made again from
    bool unpacking = false;                      // asked of the decoder's thread
    bool awaited = false;                        // a packed picture's tile whose file has not come yet
    std::uint64_t stoodInAt = 0;                 // the draw it last stood in for a tile of the other level
  };
  struct Level {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<Piece> pieces;
  };
  struct Picture {
    Level full;
    Level half;
    bool whole = false;
    std::uint64_t lastDrawn = 0;
    bool levelled() const { return !half.pieces.empty(); }
  };
  Picture* image(const std::string& path);
  SDL_Texture* makeTexture(SDL_Surface* pixels);
  void addBand(Picture& picture, ImageBand band);
  void loadNow(const std::string& path, Picture& picture);
  // A picture that comes as its packed tiles (packed_picture.h): laid out
  // from its index, with the tiles whose files are there already; false
  // (and nothing changed) when the picture has no usable index.
  bool loadPacked(const std::string& path, Picture& picture);
  // Takes in a packed tile's file; true when the picture shows differently now.
  bool takeTileFile(const std::string& path, Picture& picture, int level, int index);
  // Whether the decoder has a picture or a tile asked for still to give.
  bool decoderBusy() const;
  void drawPicture(const std::string& path, Picture& picture, const Quad& quad, double alpha);
  // Makes textures of the tiles that show (or, in a window, asks for them and
  // draws the half-size copy there meanwhile) and drops those far from view.
  // Only the picture's own tiles are asked of the decoder's thread and
  // dropped when far from view; the half-size copy's, a quarter of the
  // size, are unpacked at once and kept while that level is drawn.
  void keepShownTiles(const std::string& path, Level& level, bool ownTiles, const Quad& quad);
  // A texture made of the tile's packed bytes, on this thread.
  void unpackNow(Piece& piece);
  // Back to its packed bytes (a tile without them is kept).
  void dropTile(Piece& piece);
  void dropTiles(Level& level);
  // Draws a level's tiles; a tile without a texture is drawn from the part
  // of the stand-in level that covers it (unpacked at once if it must be).
  void drawLevel(const Level& level, const Quad& quad, double alpha, Level* standIn);
  // The pixels a draw reaches now: the renderer's clip in its target (the
  // screen, or a kept scaled copy while it is drawn), or the whole target.
  SDL_Rect drawnClip() const;
  // The output pixels a piece's area covers under the quad (their bounding box).
  SDL_Rect pieceBounds(const Level& level, const Piece& piece, const Quad& quad) const;
  // A large opaque picture drawn upright and whole is kept drawn at its size
  // on screen, and copied from there while its place and the clip stay the
  // same (panning and zooming redraw it, a marker moving over it does not).
  bool drawFromScaled(const std::string& path, Picture& picture, const Quad& quad);
  SDL_Rect currentClip() const;
  // Texture coordinates (u0, v0, u1, v1) of the quad's corners.
  void drawQuad(SDL_Texture* tex, const Quad& quad, const Colour& colour, double alpha,
                const float (&uv)[4] = {0, 0, 1, 1});
  void applyClip();

  SDL_Renderer* renderer_;
  std::filesystem::path resources_;
  std::shared_ptr<FontCache> fonts_;
  Letterbox box_;
  std::map<std::string, Picture> images_;
  std::map<std::string, std::filesystem::path> decodingFile_;  // path -> the file being decoded
  std::map<std::string, std::string> packedDirs_;  // a packed picture's tile folder (in the resources) -> its path
  ImageDecoder decoder_;
  bool waitForPictures_ = true;
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  std::map<std::string, TextEntry> texts_;
  std::uint64_t frame_ = 0;
  std::vector<SDL_Rect> clips_;
  SDL_Rect contentRect_{};
  struct Scaled {
    Quad quad{};
    SDL_Rect rect{};  // the output pixels it covers
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
    std::uint64_t lastUsed = 0;
    bool standIn = false;  // drawn with the half-size copy where tiles were still coming
  };
  std::map<std::string, Scaled> scaled_;  // by picture; dropped when a frame no longer draws it
  SDL_FPoint pixelOffset_{0, 0};  // subtracted from every vertex while drawing into the scaled copy
  bool drewStandIn_ = false;       // a draw since this was last cleared filled a tile from the half-size copy

 public:
  // Whether large pictures are drawn through their scaled copy (on by
  // default; off draws every frame from the tiles, to measure the gain).
  void setKeepScaledCopy(bool keep) { keepScaled_ = keep; }

 private:
  bool keepScaled_ = true;
  std::int64_t levelledFrom_ = kLevelledFromPixels;
  std::uint64_t levelDraws_ = 0;  // counts drawLevel calls, to tell which stand-ins a draw used
  bool droppedTiles_ = false;     // this frame dropped a tile's texture
  bool takenWhileDrawing_ = false;  // a frame took decoded pictures or tiles while it drew

 public:
  // Pictures from this many pixels are kept in levels (picture_levels.h);
  // the largest value keeps every picture whole, as drawn before levels.
  void setLevelledFrom(std::int64_t pixels) { levelledFrom_ = pixels; }
  // Tiles of a level (0 the pictures' own, 1 their half-size copies) that
  // hold a texture now, over every picture (for tests).
  int tilesHeld(int level) const;
};

}  // namespace nt::backend
