#include "backend/picture_levels.h"

#include <algorithm>
#include <cstring>
#include <future>

#if defined(NT_HAVE_ZLIB)
#include <zlib.h>
#endif

namespace nt::backend {

namespace {

// Deflate's fastest level: the board's 55 tiles (47 MB) pack to 10 MB in
// about a third of a second on the decoder's thread, and unpack in 2 to 3 ms
// each; the next level gains 4% for 15% more time. Rows kept as differences
// from the row above pack 6% smaller than the plain pixels, and faster.
constexpr int kPackLevel = 1;

std::size_t rowBytes(int width) { return static_cast<std::size_t>(width) * 4; }

}  // namespace

#if defined(NT_HAVE_ZLIB)

bool levelsAvailable() { return true; }

std::shared_ptr<const PackedPixels> packPixels(const SDL_Surface& s) {
  if (s.format->BytesPerPixel != 4 || s.w <= 0 || s.h <= 0) return nullptr;
  const std::size_t stride = rowBytes(s.w);
  std::vector<Uint8> diff(stride * s.h);
  for (int y = 0; y < s.h; ++y) {
    const Uint8* in = static_cast<const Uint8*>(s.pixels) + static_cast<std::size_t>(y) * s.pitch;
    Uint8* out = diff.data() + stride * y;
    if (y == 0) {
      std::memcpy(out, in, stride);
      continue;
    }
    const Uint8* above = in - s.pitch;
    for (std::size_t i = 0; i < stride; ++i) out[i] = static_cast<Uint8>(in[i] - above[i]);
  }
  auto packed = std::make_shared<PackedPixels>();
  packed->width = s.w;
  packed->height = s.h;
  packed->alpha = SDL_ISPIXELFORMAT_ALPHA(s.format->format);
  uLongf size = compressBound(static_cast<uLong>(diff.size()));
  packed->bytes.resize(size);
  if (compress2(packed->bytes.data(), &size, diff.data(), static_cast<uLong>(diff.size()), kPackLevel) != Z_OK)
    return nullptr;
  packed->bytes.resize(size);
  packed->bytes.shrink_to_fit();
  return packed;
}

SurfacePtr unpackPixels(const PackedPixels& p) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, tileFormat(p.alpha)));
  if (!s) return nullptr;
  const std::size_t stride = rowBytes(p.width);
  std::vector<Uint8> diff(stride * p.height);
  uLongf size = static_cast<uLongf>(diff.size());
  if (uncompress(diff.data(), &size, p.bytes.data(), static_cast<uLong>(p.bytes.size())) != Z_OK ||
      size != diff.size())
    return nullptr;
  for (int y = 0; y < p.height; ++y) {
    Uint8* out = static_cast<Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
    const Uint8* in = diff.data() + stride * y;
    if (y == 0) {
      std::memcpy(out, in, stride);
      continue;
    }
    const Uint8* above = out - s->pitch;
    for (std::size_t i = 0; i < stride; ++i) out[i] = static_cast<Uint8>(in[i] + above[i]);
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
