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

struct ImageTile {
  SDL_Rect area;    // the pixels this tile stands for, in the picture
  SDL_Rect stored;  // the pixels it holds: its area and the seam pixels beside it
  SurfacePtr pixels;
};

struct ImageBand {
  int imageWidth = 0, imageHeight = 0;
  bool hasAlpha = false;
  std::vector<ImageTile> tiles;
};

inline constexpr int kTileWidth = 1024;
inline constexpr int kTileHeight = 256;

// Decodes a PNG (through SDL's file access, so package assets work too),
// handing over each band of tiles as it is done; the receiver returns false
// to stop the decode there. False when the file cannot be read or decoded
// (or the decode was stopped); bands already handed over then stand for nothing.
using BandReceiver = std::function<bool(ImageBand)>;
bool decodeTiles(const std::filesystem::path& file, const BandReceiver& band);

// The tile areas of a picture: a grid of kTileWidth x kTileHeight cells.
std::vector<SDL_Rect> tileAreas(int width, int height);
// The pixels a tile of this area stores: one more on each side that has a neighbour.
SDL_Rect storedArea(const SDL_Rect& area, int width, int height);

}  // namespace nt::backend
