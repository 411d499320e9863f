#pragma once
// A picture decoded into tiles small enough for any GPU (at most 1024 x 256
// pixels each, where phones accept 4096 and more) and for memory: a large
// picture is decoded a band of rows at a time, straight into its tiles, so
// the whole picture is never held decoded at once. Neighbouring tiles share
// a pixel along their seam, so that a filtered draw across the seam reads
// the same pixels as it would from the whole picture.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace nt::backend {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A tile's pixels kept deflated while no texture holds them (see picture_levels.h).
struct PackedPixels;

struct ImageTile {
  SDL_Rect area;    // the pixels this tile stands for, in the picture
  SDL_Rect stored;  // the pixels it holds: its area and the seam pixels beside it
  SurfacePtr pixels;
  std::shared_ptr<const PackedPixels> packed;  // instead of pixels, for a picture kept in levels
};

struct ImageBand {
  int imageWidth = 0, imageHeight = 0;  // of this band's level
  bool hasAlpha = false;
  int level = 0;  // 0: the picture's own pixels; 1: its half-size copy
  std::vector<ImageTile> tiles;
};

// The tiles' pixel format: 4 bytes R, G, B, A in memory order; opaque
// pictures keep a format without alpha, so they are drawn unblended.
Uint32 tileFormat(bool alpha);

inline constexpr int kTileWidth = 1024;
inline constexpr int kTileHeight = 256;

// Decodes a PNG (through SDL's file access, so package assets work too),
// handing over each band of tiles as it is done; the receiver returns false
// to stop the decode there. False when the file cannot be read or decoded
// (or the decode was stopped); bands already handed over then stand for nothing.
using BandReceiver = std::function<bool(ImageBand)>;
bool decodeTiles(const std::filesystem::path& file, const BandReceiver& band);

// Cuts rows handed over in order, top to bottom, into bands of tiles, and
// hands over each band once all its rows are in (a band also needs the first
// row of the band below: its seam pixels). Rows are 4 bytes a pixel, in the
// tiles' byte order.
class BandWriter {
 public:
  BandWriter(int width, int height, bool alpha, BandReceiver out, int level = 0);
  // False when a tile cannot be made or the receiver stopped the decode.
  bool row(int y, const Uint8* pixels);

 private:
  int w_, h_;
  bool alpha_;
  BandReceiver out_;
  int level_;
  std::vector<std::vector<ImageTile>> open_;
  int nextTop_ = 0;
};

// The tile areas of a picture: a grid of kTileWidth x kTileHeight cells.
std::vector<SDL_Rect> tileAreas(int width, int height);
// The pixels a tile of this area stores: one more on each side that has a neighbour.
SDL_Rect storedArea(const SDL_Rect& area, int width, int height);

}  // namespace nt::backend
