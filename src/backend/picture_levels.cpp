#include "backend/picture_levels.h"

#include <algorithm>
#include <cstring>
#include <future>

#if defined(NT_HAVE_ZLIB)
#include <zlib.h>
#endif

namespace nt::backend {

namespace {

std::size_t rowBytes(int width) { return static_cast<std::size_t>(width) * 4; }

}  // namespace

#if defined(NT_HAVE_ZLIB)

namespace {
// Deflate's fastest level: the board's 55 tiles (47 MB) pack to 10 MB in
// about a third of a second on the decoder's thread, and unpack in 2 to 3 ms
// each; the next level gains 4% for 15% more time. Rows kept as differences
// from the row above pack 6% smaller than the plain pixels, and faster (in
// parallel, a band's tiles at once, the board's decode takes 0.35 to 0.4 s).
constexpr int kPackLevel = 1;
}  // namespace

bool levelsAvailable() { return true; }

std::shared_ptr<const PackedPixels> packPixels(const SDL_Surface& s) {
  if (s.format->BytesPerPixel != 4 || s.w <= 0 || s.h <= 0) return nullptr;
  auto packed = std::make_shared<PackedPixels>();
  packed->width = s.w;
  packed->height = s.h;
  packed->alpha = SDL_ISPIXELFORMAT_ALPHA(s.format->format);
  // A row at a time, into the packed bytes as they grow: packing a tile
  // holds little more than what it packs to.
  z_stream z{};
  if (deflateInit(&z, kPackLevel) != Z_OK) return nullptr;
  const std::size_t stride = rowBytes(s.w);
  std::vector<Uint8> diff(stride);
  Uint8 chunk[16384];
  bool ok = true;
  for (int y = 0; y < s.h && ok; ++y) {
    const Uint8* in = static_cast<const Uint8*>(s.pixels) + static_cast<std::size_t>(y) * s.pitch;
    const Uint8* above = in - s.pitch;
    for (std::size_t i = 0; i < stride; ++i) diff[i] = static_cast<Uint8>(y == 0 ? in[i] : in[i] - above[i]);
    z.next_in = diff.data();
    z.avail_in = static_cast<uInt>(stride);
    const int flush = y + 1 == s.h ? Z_FINISH : Z_NO_FLUSH;
    int result = Z_OK;
    do {
      z.next_out = chunk;
      z.avail_out = sizeof chunk;
      result = deflate(&z, flush);
      packed->bytes.insert(packed->bytes.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    } while (result == Z_OK && (z.avail_in > 0 || (flush == Z_FINISH && z.avail_out == 0)));
    ok = flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
  }
  deflateEnd(&z);
  if (!ok) return nullptr;
  packed->bytes.shrink_to_fit();
  return packed;
}

SurfacePtr unpackPixels(const PackedPixels& p) {
  if (p.width <= 0 || p.height <= 0) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, tileFormat(p.alpha)));
  if (!s) return nullptr;
  const std::size_t stride = rowBytes(p.width);
  if (static_cast<std::size_t>(s->pitch) != stride) return nullptr;  // 4 bytes a pixel rows are never padded
  // Straight into the surface, then each row added to the one above.
  uLongf size = static_cast<uLongf>(stride * p.height);
  if (uncompress(static_cast<Uint8*>(s->pixels), &size, p.bytes.data(), static_cast<uLong>(p.bytes.size())) != Z_OK ||
      size != stride * p.height)
    return nullptr;
  auto* px = static_cast<Uint8*>(s->pixels);
  for (int y = 1; y < p.height; ++y) {
    Uint8* row = px + stride * y;
    const Uint8* above = row - stride;
    for (std::size_t i = 0; i < stride; ++i) row[i] = static_cast<Uint8>(row[i] + above[i]);
  }
  return s;
}

#else

bool levelsAvailable() { return false; }
std::shared_ptr<const PackedPixels> packPixels(const SDL_Surface&) { return nullptr; }
SurfacePtr unpackPixels(const PackedPixels&) { return nullptr; }

#endif

HalfLevelWriter::HalfLevelWriter(int width, int height, BandReceiver out)
    : w_(width), h_(height), writer_((width + 1) / 2, (height + 1) / 2, false, std::move(out), 1) {}

bool HalfLevelWriter::band(const ImageBand& band) {
  if (band.tiles.empty()) return true;
  const SDL_Rect first = band.tiles.front().area;
  full_.resize(rowBytes(w_));
  for (int y = first.y; y < first.y + first.h; ++y) {
    // The row across the whole picture, from each tile's own columns.
    for (const auto& t : band.tiles) {
      const auto* src = static_cast<const Uint8*>(t.pixels->pixels) +
                        static_cast<std::size_t>(y - t.stored.y) * t.pixels->pitch +
                        rowBytes(t.area.x - t.stored.x);
      std::memcpy(full_.data() + rowBytes(t.area.x), src, rowBytes(t.area.w));
    }
    if (!row(y, full_)) return false;
  }
  return true;
}

bool HalfLevelWriter::row(int y, const std::vector<Uint8>& pixels) {
  const bool last = y == h_ - 1;
  if (y % 2 == 0 && !last) {
    rowAbove_ = pixels;
    return true;
  }
  const std::vector<Uint8>& above = y % 2 == 0 ? pixels : rowAbove_;
  const int halfW = (w_ + 1) / 2;
  half_.resize(rowBytes(halfW));
  for (int x = 0; x < halfW; ++x) {
    const int x0 = 2 * x, x1 = std::min(2 * x + 1, w_ - 1);
    const int n = (x1 > x0 ? 2 : 1) * (y % 2 == 1 ? 2 : 1);
    for (int c = 0; c < 4; ++c) {
      int sum = above[rowBytes(x0) + c] + (x1 > x0 ? above[rowBytes(x1) + c] : 0);
      if (y % 2 == 1) sum += pixels[rowBytes(x0) + c] + (x1 > x0 ? pixels[rowBytes(x1) + c] : 0);
      half_[rowBytes(x) + c] = static_cast<Uint8>((sum + n / 2) / n);
    }
  }
  return writer_.row(y / 2, half_.data());
}

bool decodePicture(const std::filesystem::path& file, const BandReceiver& out, std::int64_t levelledFrom) {
  std::unique_ptr<HalfLevelWriter> half;
  return decodeTiles(file, [&](ImageBand band) {
    const bool levelled = levelsAvailable() && !band.hasAlpha &&
                          static_cast<std::int64_t>(band.imageWidth) * band.imageHeight >= levelledFrom;
    if (!levelled) return out(std::move(band));
    if (!half) half = std::make_unique<HalfLevelWriter>(band.imageWidth, band.imageHeight, out);
    if (!half->band(band)) return false;
    // The band's tiles are packed side by side: packing takes longer than
    // decoding, and a phone has the cores for it (where no thread can be
    // had, a tile is packed here when its turn comes).
    std::vector<std::future<std::shared_ptr<const PackedPixels>>> packing;
    for (std::size_t i = 1; i < band.tiles.size(); ++i)
      packing.push_back(std::async(std::launch::async | std::launch::deferred,
                                   [&tile = band.tiles[i]] { return packPixels(*tile.pixels); }));
    bool packed = true;
    for (std::size_t i = 0; i < band.tiles.size(); ++i) {
      ImageTile& tile = band.tiles[i];
      tile.packed = i == 0 ? packPixels(*tile.pixels) : packing[i - 1].get();
      packed = packed && tile.packed;
      tile.pixels.reset();
    }
    return packed && out(std::move(band));
  });
}

}  // namespace nt::backend
