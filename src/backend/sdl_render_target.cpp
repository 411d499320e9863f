#include "backend/sdl_render_target.h"

#include "backend/packed_picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nt::backend {

namespace {

SDL_Color toSdl(const Colour& c) {
  auto ch = [](double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

int pixelSize(double size, double density) { return std::max(1, static_cast<int>(std::lround(size * density))); }

std::string textKey(const TextStyle& s, const std::string& text, int px) {
  std::ostringstream k;
  k << s.font << '|' << px << '|' << s.colour.r << ',' << s.colour.g << ',' << s.colour.b << '|'
    << s.wrapWidth << '|' << static_cast<int>(s.align) << '|' << text;
  return k.str();
}

SDL_Surface* renderTextSurface(TTF_Font* font, const TextStyle& style, const std::string& text, double density) {
  if (!font || text.empty()) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  if (style.wrapWidth > 0) {
    TTF_SetFontWrappedAlign(font, style.align == TextAlign::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                          static_cast<Uint32>(std::lround(style.wrapWidth * density)));
  }
  return TTF_RenderUTF8_Blended(font, text.c_str(), white);
}

// The decoded pixels of a large picture, freed once textures hold them, and
// the tiles dropped as the view moves, stay with the process in the
// allocator's free lists (its arenas, the decoder thread's among them)
// unless they are handed back; pieces of other sizes reuse little of that.
// Done once the pictures asked for are all in, and after a frame that
// dropped tiles.
void giveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

Letterbox Letterbox::fit(int outW, int outH, double contentW, double contentH) {
  // A minimised window reports no pixels: keep the scale positive so that
  // mapping a point back into content never divides by zero.
  outW = std::max(outW, 1);
  outH = std::max(outH, 1);
  Letterbox b;
  b.scale = std::min(outW / contentW, outH / contentH);
  b.offsetX = (outW - contentW * b.scale) / 2;
  b.offsetY = (outH - contentH * b.scale) / 2;
  return b;
}

FontCache::~FontCache() {
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* FontCache::get(const std::string& name, int pixelSize) {
  auto key = std::make_pair(name, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Font names come from the app's own style settings; keep them inside the folder.
  TTF_Font* font = nullptr;
  if (name.find('/') == std::string::npos && name.find("..") == std::string::npos)
    font = TTF_OpenFont((dir_ / name).c_str(), pixelSize);
  fonts_[key] = font;
  return font;
}

TextSize SdlTextMeasurer::measure(const TextStyle& style, const std::string& text) const {
  if (text.empty()) return {0, style.size * 1.2};
  TTF_Font* font = fonts_->get(style.font, pixelSize(style.size, density_));
  if (!font) return EstimatingTextMeasurer().measure(style, text);
  if (style.wrapWidth <= 0) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {w / density_, h / density_};
  }
  SDL_Surface* s = renderTextSurface(font, style, text, density_);
  if (!s) return {0, 0};
  TextSize size{s->w / density_, s->h / density_};
  SDL_FreeSurface(s);
  return size;
}

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer, std::filesystem::path resourceDir,
                                 std::shared_ptr<FontCache> fonts)
    : renderer_(renderer), resources_(std::move(resourceDir)), fonts_(std::move(fonts)) {}

SdlRenderTarget::~SdlRenderTarget() {
  for (auto& [k, copy] : scaled_)
    if (copy.texture) SDL_DestroyTexture(copy.texture);
  for (auto& [k, picture] : images_)
    for (Level* level : {&picture.full, &picture.half})
      for (auto& piece : level->pieces)
        if (piece.texture) SDL_DestroyTexture(piece.texture);
  for (auto& [k, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

std::filesystem::path SdlRenderTarget::resolveImage(const std::string& path, double pixelsPerUnit) const {
  const std::filesystem::path plain = resources_ / path;
  std::vector<std::string> suffixes;
  if (pixelsPerUnit >= 2.1) suffixes = {"@4x", "@2x"};
  else if (pixelsPerUnit >= 1.1) suffixes = {"@2x"};
  // Probe through SDL: on Android the images are package assets, not files.
  auto exists = [](const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
  };
  auto variant = [&plain](const char* suffix) {
    std::filesystem::path file = plain;
    return file.replace_filename(plain.stem().string() + suffix + plain.extension().string());
  };
  for (const auto& suffix : suffixes)
    if (exists(variant(suffix.c_str()))) return variant(suffix.c_str());
  // The page ships no plain picture beside an @2x: a screen of lower
  // density draws that, scaled down.
  if (suffixes.empty() && !exists(plain) && exists(variant("@2x"))) return variant("@2x");
  return plain;
}

SDL_Texture* SdlRenderTarget::makeTexture(SDL_Surface* pixels) {
  if (!pixels) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  return tex;
}

void SdlRenderTarget::addBand(Picture& picture, ImageBand band) {
  Level& level = band.level == 1 ? picture.half : picture.full;
  level.width = band.imageWidth;
  level.height = band.imageHeight;
  level.alpha = band.hasAlpha;
  for (auto& tile : band.tiles) {
    // The tile's decoded pixels are freed as soon as its texture holds them;
    // a packed tile becomes a texture when it is first shown.
    SDL_Texture* tex = makeTexture(tile.pixels.get());
    tile.pixels.reset();
    level.pieces.push_back({tile.area, tile.stored, tex, std::move(tile.packed)});
  }
}

void SdlRenderTarget::unpackNow(Piece& piece) {
  if (piece.texture || !piece.packed) return;
  SurfacePtr pixels = unpackPixels(*piece.packed);
  piece.texture = makeTexture(pixels.get());
  // Damaged bytes, or no texture to be had: not tried again at every frame.
  if (!piece.texture) piece.packed.reset();
}

void SdlRenderTarget::dropTile(Piece& piece) {
  if (!piece.texture || !piece.packed) return;
  SDL_DestroyTexture(piece.texture);
  piece.texture = nullptr;
  droppedTiles_ = true;
}

void SdlRenderTarget::dropTiles(Level& level) {
  for (auto& piece : level.pieces) dropTile(piece);
}

int SdlRenderTarget::tilesHeld(int level) const {
  int n = 0;
  for (const auto& [path, picture] : images_)
    for (const auto& piece : (level == 0 ? picture.full : picture.half).pieces) n += piece.texture != nullptr;
  return n;
}

bool SdlRenderTarget::loadPacked(const std::string& path, Picture& picture) {
  if (path.find("..") != std::string::npos) return false;
  const std::filesystem::path dir = packedPictureDir(path);
  std::string why;
  const auto index = readPackedIndex(resources_ / dir, why);
  if (!index) return false;
  picture = {};
  for (int l = 0; l < 2; ++l) {
    Level& level = l == 0 ? picture.full : picture.half;
    level.width = index->levels[l].width;
    level.height = index->levels[l].height;
    for (const auto& area : tileAreas(level.width, level.height)) {
      Piece piece{area, storedArea(area, level.width, level.height)};
      piece.awaited = true;
      level.pieces.push_back(std::move(piece));
    }
  }
  picture.whole = true;
  packedDirs_[dir.generic_string()] = path;
  for (int l = 0; l < 2; ++l)
    for (int i = 0; i < static_cast<int>((l == 0 ? picture.full : picture.half).pieces.size()); ++i)
      takeTileFile(path, picture, l, i);
  return true;
}

bool SdlRenderTarget::takeTileFile(const std::string& path, Picture& picture, int levelNo, int index) {
  Level& level = levelNo == 0 ? picture.full : picture.half;
  if (index < 0 || index >= static_cast<int>(level.pieces.size())) return false;
  Piece& piece = level.pieces[index];
  if (!piece.awaited) return false;
  std::string why;
  bool missing = false;
  auto packed = readPackedTile(resources_ / packedTileFile(packedPictureDir(path), levelNo, index), piece.stored,
                               why, missing);
  if (missing) return false;  // not come yet
  // A damaged file is waited for no more: the half-size copy stands in for
  // good (or, for a tile of the half-size copy, that part stays empty).
  piece.awaited = false;
  if (!packed) return true;
  piece.packed = std::move(packed);
  if (levelNo == 1) {
    // Made a texture ahead, while nothing needs it, as a decode's half-size
    // copy comes: the board then shows without unpacking it all at once.
    piece.unpacking = true;
    decoder_.unpack(path, index, piece.packed, 1);
  } else if (auto copy = scaled_.find(path); copy != scaled_.end()) {
    copy->second.rect = {};  // drawn with the stand-in there: drawn again, asking for the tile
  }
  return true;
}

bool SdlRenderTarget::filesArrived(const std::vector<std::string>& files) {
  bool changed = false;
  for (const auto& file : files) {
    const auto name = parsePackedTileName(file);
    if (!name) continue;
    const auto dir = packedDirs_.find(name->dir);
    if (dir == packedDirs_.end()) continue;
    changed = takeTileFile(dir->second, images_[dir->second], name->level, name->index) || changed;
  }
  return changed;
}

std::vector<std::string> SdlRenderTarget::awaitedFiles() const {
  std::vector<std::string> out;
  for (int l : {1, 0})
    for (const auto& [dir, path] : packedDirs_) {
      const auto it = images_.find(path);
      if (it == images_.end()) continue;
      const Level& level = l == 0 ? it->second.full : it->second.half;
      for (std::size_t i = 0; i < level.pieces.size(); ++i)
        if (level.pieces[i].awaited)
          out.push_back(packedTileFile(dir, l, static_cast<int>(i)).generic_string());
    }
  return out;
}

void SdlRenderTarget::loadNow(const std::string& path, Picture& picture) {
  if (loadPacked(path, picture)) return;
  const auto file = resolveImage(path, box_.scale);
  auto receive = [&](ImageBand band) {
    addBand(picture, std::move(band));
    return true;
  };
  bool ok = decodePicture(file, receive, levelledFrom_);
  if (!ok && file != resources_ / path) {
    picture = {};
    ok = decodePicture(resources_ / path, receive, levelledFrom_);
  }
  if (!ok) picture = {};  // a missing or broken image is remembered as missing and draws nothing
  picture.whole = true;
}

void SdlRenderTarget::preload(const std::string& path, double pixelsPerUnit) {
  if (images_.count(path) || path.find("..") != std::string::npos) return;
  if (loadPacked(path, images_[path])) return;
  const auto file = resolveImage(path, pixelsPerUnit);
  images_[path];  // under way: not whole yet
  decodingFile_[path] = file;
  decoder_.request(path, file, levelledFrom_);
}

void SdlRenderTarget::forgetScaledCopies() {
  for (auto& [path, copy] : scaled_) copy.rect = {};
}

bool SdlRenderTarget::takeDecoded(bool wait) {
  bool becameWhole = false;
  for (;;) {
    for (auto& out : decoder_.take(wait && decoderBusy())) {
      Picture& picture = images_[out.key];
      if (out.piece >= 0) {
        // A tile the screen asked for: what was drawn in its place (the
        // half-size copy, in the kept scaled copy too) is drawn again.
        Level& level = out.level == 1 ? picture.half : picture.full;
        if (static_cast<std::size_t>(out.piece) >= level.pieces.size()) continue;
        Piece& piece = level.pieces[out.piece];
        piece.unpacking = false;
        if (!piece.texture && !out.band.tiles.empty()) piece.texture = makeTexture(out.band.tiles.front().pixels.get());
        // Damaged bytes, or no texture to be had (the renderer out of
        // memory): the half-size copy stands in for good, and the tile is
        // not asked for again at every frame.
        if (!piece.texture) piece.packed.reset();
        if (auto copy = scaled_.find(out.key); copy != scaled_.end()) copy->second.rect = {};
        becameWhole = true;
        continue;
      }
      if (!out.band.tiles.empty()) addBand(picture, std::move(out.band));
      if (!out.finished) continue;
      const bool variant = decodingFile_[out.key] != resources_ / out.key;
      decodingFile_.erase(out.key);
      if (out.failed) {
        for (Level* level : {&picture.full, &picture.half})
          for (auto& piece : level->pieces)
            if (piece.texture) SDL_DestroyTexture(piece.texture);
        picture = {};
        // A variant that cannot be read gives way to the plain picture.
        if (variant) loadNow(out.key, picture);
      }
      picture.whole = true;
      becameWhole = true;
      if (decoded()) giveBackFreedMemory();
    }
    // Files still to come are not waited for: nothing here brings them.
    if (!wait || !decoderBusy()) return std::exchange(takenWhileDrawing_, false) || becameWhole;
  }
}

bool SdlRenderTarget::decoderBusy() const {
  if (!decodingFile_.empty()) return true;
  for (const auto& [path, picture] : images_)
    for (const Level* level : {&picture.full, &picture.half})
      for (const auto& piece : level->pieces)
        if (piece.unpacking) return true;
  return false;
}

bool SdlRenderTarget::decoded() const {
  if (decoderBusy()) return false;
  for (const auto& [path, picture] : images_)
    for (const auto& piece : picture.half.pieces)
      if (piece.awaited) return false;
  return true;
}

SdlRenderTarget::Picture* SdlRenderTarget::image(const std::string& path) {
  auto it = images_.find(path);
  if (it == images_.end() && !waitForPictures_ && path.find("..") == std::string::npos) {
    // A window never decodes on the event thread: a picture first drawn now
    // is decoded on the decoder's thread and shows from the frame after.
    preload(path, box_.scale);
    it = images_.find(path);
  }
  if (it == images_.end()) {
    Picture& picture = images_[path];
    if (path.find("..") == std::string::npos) loadNow(path, picture);
    picture.whole = true;
    return &picture;
  }
  if (!it->second.whole) {
    // What comes in now may be for what this frame drew already (a tile
    // drawn from the half-size copy, a picture not yet whole): the next take
    // says so, and the frame is drawn again.
    if (takeDecoded(false) && !waitForPictures_) takenWhileDrawing_ = true;
    while (waitForPictures_ && !it->second.whole) takeDecoded(true);
    if (!it->second.whole) return nullptr;
  }
  return &it->second;
}

void SdlRenderTarget::beginFrame(const Letterbox& box, double contentW, double contentH, const Colour& background) {
  ++frame_;
  box_ = box;
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Both fills are opaque: unblended they give the same pixels, and the
  // software renderer writes them instead of blending each one.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  contentRect_ = {static_cast<int>(std::lround(box.offsetX)), static_cast<int>(std::lround(box.offsetY)),
                  static_cast<int>(std::lround(contentW * box.scale)),
                  static_cast<int>(std::lround(contentH * box.scale))};
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (contentRect_.x > 0 || contentRect_.y > 0 || contentRect_.w < outW || contentRect_.h < outH) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the letterbox's bars
    SDL_RenderClear(renderer_);
  }
  const SDL_Color bg = toSdl(background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &contentRect_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  applyClip();
}

namespace {
// Drops the textures of a cache that the last two frames did not use.
template <class Cache>
void dropUnused(Cache& cache, std::uint64_t frame) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.lastUsed + 2 < frame) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

void SdlRenderTarget::endFrame() {
  dropUnused(scaled_, frame_);
  dropUnused(texts_, frame_);
  // A large picture off the screen keeps only its half-size copy.
  for (auto& [path, picture] : images_)
    if (picture.levelled() && picture.lastDrawn + 2 < frame_) dropTiles(picture.full);
  // What dropped tiles held goes back to the system, not only to the
  // allocator: tiles of one size and copies of another would otherwise
  // leave the heap at its highest.
  if (droppedTiles_) giveBackFreedMemory();
  droppedTiles_ = false;
}

void SdlRenderTarget::drawQuad(SDL_Texture* tex, const Quad& q, const Colour& colour, double alpha,
                               const float (&uv)[4]) {
  SDL_Color c = toSdl({colour.r, colour.g, colour.b, std::clamp(alpha, 0.0, 1.0)});
  SDL_Vertex v[4];
  const float corner[4][2] = {{uv[0], uv[1]}, {uv[2], uv[1]}, {uv[2], uv[3]}, {uv[0], uv[3]}};
  for (int i = 0; i < 4; ++i) {
    v[i].position = box_.toPixels(q[i]);
    v[i].position.x -= pixelOffset_.x;
    v[i].position.y -= pixelOffset_.y;
    v[i].color = c;
    v[i].tex_coord = {corner[i][0], corner[i][1]};
  }
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  // A picture without an alpha channel drawn opaque and untinted looks the
  // same unblended, and the software renderer then copies its pixels instead
  // of blending each one: the board's picture draws in about 40% less time.
  Uint32 format = 0;
  if (tex) SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr);
  const bool opaque = tex && !SDL_ISPIXELFORMAT_ALPHA(format) && c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255;
  if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
  if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void SdlRenderTarget::drawImage(const std::string& path, const Quad& quad, double alpha) {
  Picture* picture = image(path);
  if (!picture || picture->full.width <= 0 || picture->full.height <= 0) return;
  picture->lastDrawn = frame_;
  if (alpha >= 1 && drawFromScaled(path, *picture, quad)) return;
  drawPicture(path, *picture, quad, alpha);
}

namespace {
// Output pixels per picture pixel along the quad's longer-stretched side.
double onScreenScale(const Letterbox& box, const Quad& q, int width, int height) {
  const double ux = q[1].x - q[0].x, uy = q[1].y - q[0].y, vx = q[3].x - q[0].x, vy = q[3].y - q[0].y;
  return box.scale * std::max(std::hypot(ux, uy) / width, std::hypot(vx, vy) / height);
}
// Half-size copies stand in while a picture is drawn at most this much of its size.
constexpr double kHalfSizeUpTo = 0.5 + 1e-9;
}  // namespace

void SdlRenderTarget::drawPicture(const std::string& path, Picture& picture, const Quad& quad, double alpha) {
  if (!picture.levelled()) return drawLevel(picture.full, quad, alpha, nullptr);
  if (onScreenScale(box_, quad, picture.full.width, picture.full.height) <= kHalfSizeUpTo) {
    dropTiles(picture.full);
    // The half copy, at most a quarter of the picture, is kept whole while
    // it is drawn: a pan then never waits for one of its tiles.
    keepShownTiles(path, picture.half, false, quad);
    return drawLevel(picture.half, quad, alpha, nullptr);
  }
  keepShownTiles(path, picture.full, true, quad);
  drawLevel(picture.full, quad, alpha, &picture.half);
#if !defined(__EMSCRIPTEN__)
  // The half-size copy's tiles that stood in for none this time go back to
  // their bytes. A page keeps them: its textures are held by the browser's
  // graphics, not its heap, and one unpacked again when a pan needs it
  // stand in would take its one thread some 15 ms, in the middle of a frame.
  for (auto& piece : picture.half.pieces)
    if (piece.stoodInAt != levelDraws_) dropTile(piece);
#endif
}

SDL_Rect SdlRenderTarget::pieceBounds(const Level& level, const Piece& piece, const Quad& q) const {
  const double w = level.width, h = level.height;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (double u : {piece.area.x / w, (piece.area.x + piece.area.w) / w})
    for (double v : {piece.area.y / h, (piece.area.y + piece.area.h) / h}) {
      const Point p{q[0].x + (q[1].x - q[0].x) * u + (q[3].x - q[0].x) * v,
                    q[0].y + (q[1].y - q[0].y) * u + (q[3].y - q[0].y) * v};
      const SDL_FPoint px = box_.toPixels(p);
      x0 = std::min(x0, px.x - pixelOffset_.x), x1 = std::max(x1, px.x - pixelOffset_.x);
      y0 = std::min(y0, px.y - pixelOffset_.y), y1 = std::max(y1, px.y - pixelOffset_.y);
    }
  const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
  return {left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top};
}

SDL_Rect SdlRenderTarget::drawnClip() const {
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  if (SDL_RectEmpty(&clip)) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    clip = {0, 0, w, h};
  }
  return clip;
}

void SdlRenderTarget::keepShownTiles(const std::string& path, Level& level, bool ownTiles, const Quad& quad) {
  const SDL_Rect clip = drawnClip();
  // Tiles within an eighth of the view of it are kept (and, in a window,
  // asked for ahead), so a short pan finds them ready; the rest are dropped.
  const SDL_Rect near{clip.x - clip.w / 8, clip.y - clip.h / 8, clip.w + clip.w / 4, clip.h + clip.h / 4};
  for (std::size_t i = 0; i < level.pieces.size(); ++i) {
    Piece& piece = level.pieces[i];
    if (!piece.packed) continue;
    const SDL_Rect bounds = pieceBounds(level, piece, quad);
    if (ownTiles && !SDL_HasIntersection(&bounds, &near)) {
      dropTile(piece);
      continue;
    }
    if (piece.texture) continue;
    if (waitForPictures_ || !ownTiles) {
      // Headless (or a screenshot), a frame shows what it shows once
      // everything is in (an unpack under way arrives to find it done); the
      // half copy's tiles, which nothing stands in for, are always made now.
      if (SDL_HasIntersection(&bounds, &clip)) unpackNow(piece);
      continue;
    }
    if (piece.unpacking) continue;
    piece.unpacking = true;
    decoder_.unpack(path, static_cast<int>(i), piece.packed);
  }
}

void SdlRenderTarget::drawLevel(const Level& level, const Quad& quad, double alpha, Level* standIn) {
  ++levelDraws_;
  // The part of a stand-in's piece that covers a piece's area (the
  // half-size copy's tiles cover twice the picture's, so one holds it).
  auto standInFor = [&](const Piece& piece, SDL_Rect& from) -> const Piece* {
    if (!standIn) return nullptr;
    const int x0 = piece.area.x / 2, y0 = piece.area.y / 2;
    const int x1 = (piece.area.x + piece.area.w + 1) / 2, y1 = (piece.area.y + piece.area.h + 1) / 2;
    for (auto& p : standIn->pieces) {
      if (x0 < p.area.x || y0 < p.area.y || x1 > p.area.x + p.area.w || y1 > p.area.y + p.area.h) continue;
      if (!p.texture) unpackNow(p);
      if (!p.texture) return nullptr;
      p.stoodInAt = levelDraws_;
      from = {x0 - p.stored.x, y0 - p.stored.y, x1 - x0, y1 - y0};
      return &p;
    }
    return nullptr;
  };
  const SDL_Rect clip = drawnClip();
  const SDL_FPoint a = box_.toPixels(quad[0]), b = box_.toPixels(quad[1]), d = box_.toPixels(quad[3]);
  const double w = level.width, h = level.height;
  if (level.pieces.size() > 1 && a.y == b.y && a.x == d.x && b.x > a.x && d.y > a.y) {
    // Upright, the usual case: each tile fills the whole pixels whose
    // centres fall in its part, so neighbouring tiles meet without a gap or
    // an overlap whatever the scale; its texture is read from its area, and
    // a filtering renderer reads the seam pixels beyond it.
    auto pixel = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
    const Uint8 alphaMod = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    for (const auto& piece : level.pieces) {
      const int x0 = pixel(a.x + (b.x - a.x) * (piece.area.x / w));
      const int x1 = pixel(a.x + (b.x - a.x) * ((piece.area.x + piece.area.w) / w));
      const int y0 = pixel(a.y + (d.y - a.y) * (piece.area.y / h));
      const int y1 = pixel(a.y + (d.y - a.y) * ((piece.area.y + piece.area.h) / h));
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_Rect to{x0 - static_cast<int>(pixelOffset_.x), y0 - static_cast<int>(pixelOffset_.y), x1 - x0,
                        y1 - y0};
      if (!SDL_HasIntersection(&to, &clip)) continue;  // nothing of it shows: no stand-in is made for it
      SDL_Rect from{piece.area.x - piece.stored.x, piece.area.y - piece.stored.y, piece.area.w, piece.area.h};
      const Piece* source = piece.texture ? &piece : standInFor(piece, from);
      if (!source) continue;
      drewStandIn_ = drewStandIn_ || source != &piece;
      SDL_Texture* tex = source->texture;
      Uint32 format = 0;
      SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr);
      const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(format) && alphaMod == 255;
      SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(tex, alphaMod);
      SDL_RenderCopy(renderer_, tex, &from, &to);
      SDL_SetTextureAlphaMod(tex, 255);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    return;
  }
  // One tile, or turned or sheared: each tile takes the part of the quad its area covers
  // (a parallelogram: the display list's transforms are affine), and the
  // part of its texture that is its area, not the seam pixels around it.
  const Point o = quad[0];
  const Point du{quad[1].x - o.x, quad[1].y - o.y}, dv{quad[3].x - o.x, quad[3].y - o.y};
  auto at = [&](double u, double v) { return Point{o.x + du.x * u + dv.x * v, o.y + du.y * u + dv.y * v}; };
  for (const auto& piece : level.pieces) {
    if (!piece.texture) {
      const SDL_Rect bounds = pieceBounds(level, piece, quad);
      if (!SDL_HasIntersection(&bounds, &clip)) continue;
    }
    SDL_Rect from{piece.area.x - piece.stored.x, piece.area.y - piece.stored.y, piece.area.w, piece.area.h};
    const Piece* source = piece.texture ? &piece : standInFor(piece, from);
    if (!source) continue;
    drewStandIn_ = drewStandIn_ || source != &piece;
    const double u0 = piece.area.x / w, u1 = (piece.area.x + piece.area.w) / w;
    const double v0 = piece.area.y / h, v1 = (piece.area.y + piece.area.h) / h;
    const Quad part{at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
    const float sw = static_cast<float>(source->stored.w), sh = static_cast<float>(source->stored.h);
    const float uv[4] = {from.x / sw, from.y / sh, (from.x + from.w) / sw, (from.y + from.h) / sh};
    drawQuad(source->texture, part, {1, 1, 1, 1}, alpha, uv);
  }
}

SDL_Rect SdlRenderTarget::currentClip() const {
  SDL_Rect r = contentRect_;
  for (const auto& c : clips_) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&r, &c, &out)) out = {r.x, r.y, 0, 0};
    r = out;
  }
  return r;
}

bool SdlRenderTarget::drawFromScaled(const std::string& path, Picture& picture, const Quad& quad) {
  if (!keepScaled_ || picture.full.pieces.size() < 2 || picture.full.alpha) return false;
  // Only an opaque picture covers every pixel of its copy: each tile has a
  // texture (or, kept in levels, a tile is unpacked or stood in for as drawn).
  if (!picture.levelled())
    for (const auto& piece : picture.full.pieces) {
      Uint32 format = 0;
      if (!piece.texture || SDL_QueryTexture(piece.texture, &format, nullptr, nullptr, nullptr) != 0 ||
          SDL_ISPIXELFORMAT_ALPHA(format))
        return false;
    }
  const SDL_FPoint a = box_.toPixels(quad[0]), b = box_.toPixels(quad[1]), c = box_.toPixels(quad[2]),
                   d = box_.toPixels(quad[3]);
  if (a.y != b.y || d.y != c.y || a.x != d.x || b.x != c.x || b.x <= a.x || d.y <= a.y) return false;  // upright only
  // The pixels a draw fills are those whose centres lie inside the quad.
  auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
  SDL_Rect rect{first(a.x), first(a.y), 0, 0};
  rect.w = first(b.x) - rect.x;
  rect.h = first(d.y) - rect.y;
  const SDL_Rect clip = currentClip();
  SDL_Rect shown;
  if (!SDL_IntersectRect(&rect, &clip, &shown)) return true;  // nothing of it on screen
  Scaled& copy = scaled_[path];
  copy.lastUsed = frame_;
  const bool same = copy.texture && copy.rect.x == shown.x && copy.rect.y == shown.y && copy.rect.w == shown.w &&
                    copy.rect.h == shown.h &&
                    std::equal(quad.begin(), quad.end(), copy.quad.begin(),
                               [](const Point& p, const Point& q) { return p.x == q.x && p.y == q.y; }) &&
                    // A frame that waits for every tile (a screenshot) does
                    // not reuse a copy drawn while some were still coming.
                    !(waitForPictures_ && copy.standIn);
  if (!same) {
    if (!copy.texture || copy.textureW < shown.w || copy.textureH < shown.h) {
      if (copy.texture) SDL_DestroyTexture(copy.texture);
      copy = {};
      copy.lastUsed = frame_;
      SDL_RendererInfo info;
      const Uint32 format = SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0
                                ? info.texture_formats[0]
                                : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
      copy.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, shown.w, shown.h);
      if (!copy.texture) return false;
      SDL_QueryTexture(copy.texture, nullptr, nullptr, &copy.textureW, &copy.textureH);
    }
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy.texture) != 0) return false;
    const SDL_Rect inside{0, 0, shown.w, shown.h};
    SDL_RenderSetClipRect(renderer_, &inside);
    pixelOffset_ = {static_cast<float>(shown.x), static_cast<float>(shown.y)};
    drewStandIn_ = false;
    drawPicture(path, picture, quad, 1);
    copy.standIn = drewStandIn_;
    pixelOffset_ = {0, 0};
    SDL_SetRenderTarget(renderer_, screen);
    applyClip();
    copy.quad = quad;
    copy.rect = shown;
  }
  const SDL_Rect from{0, 0, shown.w, shown.h};
  SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, copy.texture, &from, &shown);
  return true;
}

void SdlRenderTarget::fillPolygon(const std::vector<Point>& points, const Colour& colour, double alpha) {
  if (points.size() < 3) return;
  SDL_Color c = toSdl({colour.r, colour.g, colour.b, std::clamp(alpha, 0.0, 1.0)});
  std::vector<SDL_Vertex> v(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) v[i] = {box_.toPixels(points[i]), c, {0, 0}};
  std::vector<int> idx;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void SdlRenderTarget::drawText(const TextStyle& style, const std::string& text, const Quad& quad, double alpha) {
  const int px = pixelSize(style.size, box_.scale);
  const std::string key = textKey(style, text, px);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    SDL_Texture* tex = nullptr;
    if (SDL_Surface* s = renderTextSurface(fonts_->get(style.font, px), style, text, box_.scale)) {
      tex = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    it = texts_.emplace(key, TextEntry{tex, frame_}).first;
  }
  it->second.lastUsed = frame_;
  if (it->second.texture) drawQuad(it->second.texture, quad, style.colour, alpha * style.colour.a);
}

void SdlRenderTarget::applyClip() {
  const SDL_Rect r = currentClip();
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderTarget::pushClip(const Bounds& b) {
  const SDL_FPoint a = box_.toPixels({b.xMin, b.yMin}), c = box_.toPixels({b.xMax, b.yMax});
  clips_.push_back({static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                    static_cast<int>(std::ceil(c.x - a.x)) + 1, static_cast<int>(std::ceil(c.y - a.y)) + 1});
  applyClip();
}

void SdlRenderTarget::popClip() {
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

}  // namespace nt::backend
