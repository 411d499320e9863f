#pragma once
// A large opaque picture (the board) is kept in two levels, so that what is
// held decoded follows what the screen shows rather than the picture's size:
//   - a half-size copy: every draw at half size or smaller reads it (at
//     exactly half size it gives the pixels a filtered draw of the whole
//     picture gives: each is the mean of four), and while the picture is
//     drawn larger it stands in for its own tiles not yet unpacked;
//   - the picture's own tiles, for every draw larger than half size.
// Every tile of both is kept deflated, and is a texture only near the view
// and only while its level is drawn (or stands in): a device that draws the
// picture larger than half holds none of the half-size copy for long, one
// that draws it at half holds none of the picture's own tiles, and a tile
// that leaves the screen is dropped back to its deflated bytes.
// The deflated tiles and the half-size copy are both made on the decoder's
// thread while the picture is first decoded, a band at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "backend/image_tiles.h"

namespace nt::backend {

// Pictures at least this large (in pixels) and without alpha are kept in
// levels: the board's picture for a phone (4190 x 2800) is, its plain one
// (2095 x 1400) and every other picture are not.
inline constexpr std::int64_t kLevelledFromPixels = 4'000'000;

// A tile's pixels, each row after the first stored as its differences from
// the row above (the picture's gradients become runs of small numbers), deflated.
struct PackedPixels {
  int width = 0, height = 0;
  bool alpha = false;
  std::vector<Uint8> bytes;
};

// Empty when the pixels could not be packed (then the tile is kept as it is).
std::shared_ptr<const PackedPixels> packPixels(const SDL_Surface& pixels);
// The tile's pixels again, in the tiles' format; null when the bytes are damaged.
SurfacePtr unpackPixels(const PackedPixels& packed);

// Whether this machine's build can keep pictures in levels (it needs zlib).
bool levelsAvailable();

// Decodes a picture as decodeTiles does; one of at least `levelledFrom`
// pixels without alpha is handed over as its half-size copy (bands of level
// 1, each as soon as it is whole, decoded and packed) and its own tiles
// packed (level 0).
bool decodePicture(const std::filesystem::path& file, const BandReceiver& out,
                   std::int64_t levelledFrom = kLevelledFromPixels);

// Builds the half-size copy from the picture's bands as they come: each of
// its pixels is the rounded mean of the two by two it stands for (one or two
// at an odd edge).
class HalfLevelWriter {
 public:
  HalfLevelWriter(int width, int height, BandReceiver out);
  // Takes the rows of a band's areas; false when the copy's receiver stopped.
  bool band(const ImageBand& band);

 private:
  bool row(int y, const std::vector<Uint8>& pixels);
  int w_, h_;
  BandWriter writer_;
  std::vector<Uint8> rowAbove_;  // an even row waiting for the odd one below it
  std::vector<Uint8> full_, half_;
};

}  // namespace nt::backend
