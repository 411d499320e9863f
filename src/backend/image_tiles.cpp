#include "backend/image_tiles.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#if defined(NT_HAVE_LIBPNG)
#include <png.h>
#include <csetjmp>
#endif

namespace nt::backend {

std::vector<SDL_Rect> tileAreas(int width, int height) {
  std::vector<SDL_Rect> out;
  for (int y = 0; y < height; y += kTileHeight)
    for (int x = 0; x < width; x += kTileWidth)
      out.push_back({x, y, std::min(kTileWidth, width - x), std::min(kTileHeight, height - y)});
  return out;
}

SDL_Rect storedArea(const SDL_Rect& a, int width, int height) {
  const int x0 = std::max(0, a.x - 1), y0 = std::max(0, a.y - 1);
  const int x1 = std::min(width, a.x + a.w + 1), y1 = std::min(height, a.y + a.h + 1);
  return {x0, y0, x1 - x0, y1 - y0};
}

Uint32 tileFormat(bool alpha) {
  // Bytes R, G, B and a fourth unused, in memory order.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
  constexpr Uint32 kRgbx = static_cast<Uint32>(SDL_PIXELFORMAT_RGBX8888);
#else
  constexpr Uint32 kRgbx = static_cast<Uint32>(SDL_PIXELFORMAT_XBGR8888);
#endif
  return alpha ? static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32) : kRgbx;
}

namespace {

// The tiles whose stored rows include the rows [y0, y1).
std::vector<ImageTile> newBand(int width, int height, int bandTop, bool alpha) {
  std::vector<ImageTile> tiles;
  for (const auto& a : tileAreas(width, height)) {
    if (a.y != bandTop) continue;
    const SDL_Rect s = storedArea(a, width, height);
    SurfacePtr px(SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, tileFormat(alpha)));
    if (!px) return {};
    tiles.push_back({a, s, std::move(px)});
  }
  return tiles;
}

// One decoded row (4 bytes a pixel, in the tiles' byte order) into every
// tile of the band that stores it.
void copyRow(std::vector<ImageTile>& band, int y, const Uint8* row) {
  for (auto& t : band) {
    if (y < t.stored.y || y >= t.stored.y + t.stored.h) continue;
    auto* dst = static_cast<Uint8*>(t.pixels->pixels) + (y - t.stored.y) * t.pixels->pitch;
    std::memcpy(dst, row + t.stored.x * 4, static_cast<std::size_t>(t.stored.w) * 4);
  }
}

// Any picture SDL_image reads, decoded whole and then cut (where libpng is
// not at hand, or the PNG is interlaced).
bool decodeWhole(const std::filesystem::path& file, const BandReceiver& out) {
  SurfacePtr whole(IMG_Load(file.c_str()));
  if (!whole) return false;
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(whole->format->format) || whole->format->palette ||
                     SDL_GetColorKey(whole.get(), nullptr) == 0;
  SurfacePtr conv(SDL_ConvertSurfaceFormat(whole.get(), tileFormat(alpha), 0));
  whole.reset();
  if (!conv) return false;
  BandWriter writer(conv->w, conv->h, alpha, out);
  for (int y = 0; y < conv->h; ++y)
    if (!writer.row(y, static_cast<const Uint8*>(conv->pixels) + y * conv->pitch)) return false;
  return true;
}

#if defined(NT_HAVE_LIBPNG)

// A picture that cannot be decoded is a failure the caller handles; libpng
// writes nothing to the console about it.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

void readFromRw(png_structp png, png_bytep data, png_size_t n) {
  auto* rw = static_cast<SDL_RWops*>(png_get_io_ptr(png));
  if (SDL_RWread(rw, data, 1, n) != n) png_error(png, "short read");
}

// What a decode changes after setjmp lives on the heap: libpng's longjmp
// leaves the automatic variables changed since then indeterminate.
struct PngRead {
  std::vector<Uint8> row;
  std::unique_ptr<BandWriter> writer;
  int result = 0;
};

// -1: not a PNG this reader streams (the caller decodes it whole); 0 failed; 1 done.
int decodePngRows(const std::filesystem::path& file, const BandReceiver& out) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return 0;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const auto state = std::make_unique<PngRead>();
  PngRead* const st = state.get();
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, rw, readFromRw);
    png_read_info(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
      st->result = -1;
    } else {
      const int type = png_get_color_type(png, info);
      const bool alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
      png_set_expand(png);
      png_set_strip_16(png);
      png_set_gray_to_rgb(png);
      if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      png_read_update_info(png, info);
      const int w = static_cast<int>(png_get_image_width(png, info));
      const int h = static_cast<int>(png_get_image_height(png, info));
      st->row.resize(png_get_rowbytes(png, info));
      st->writer = std::make_unique<BandWriter>(w, h, alpha, out);
      st->result = 1;
      for (int y = 0; y < h && st->result == 1; ++y) {
        png_read_row(png, st->row.data(), nullptr);
        if (!st->writer->row(y, st->row.data())) st->result = 0;
      }
    }
  } else {
    st->result = 0;
  }
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  SDL_RWclose(rw);
  return st->result;
}

#endif

}  // namespace

BandWriter::BandWriter(int w, int h, bool alpha, BandReceiver out, int level)
    : w_(w), h_(h), alpha_(alpha), out_(std::move(out)), level_(level) {}

bool BandWriter::row(int y, const Uint8* pixels) {
  // A band starts where its first stored row is: the row above its area.
  while (nextTop_ < h_ && y >= std::max(0, nextTop_ - 1)) {
    open_.push_back(newBand(w_, h_, nextTop_, alpha_));
    if (open_.back().empty()) return false;
    nextTop_ += kTileHeight;
  }
  for (auto& band : open_) copyRow(band, y, pixels);
  while (!open_.empty()) {
    const ImageTile& first = open_.front().front();
    if (y < first.stored.y + first.stored.h - 1) break;
    ImageBand band{w_, h_, alpha_, level_, std::move(open_.front())};
    open_.erase(open_.begin());
    if (!out_(std::move(band))) return false;
  }
  return true;
}

bool decodeTiles(const std::filesystem::path& file, const BandReceiver& band) {
#if defined(NT_HAVE_LIBPNG)
  const int streamed = decodePngRows(file, band);
  if (streamed >= 0) return streamed == 1;
#endif
  return decodeWhole(file, band);
}

}  // namespace nt::backend
