// Pictures decoded in bands of tiles, on the event thread or the decoder's:
// every pixel lands in its tile, seams carry their neighbours' pixels, and
// a file that cannot be read is a failure, not a picture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <set>

#include "backend/image_decoder.h"
#include "backend/image_tiles.h"
#include "support/pattern_picture.h"
#include "support/run_app.h"

namespace nt::backend {
namespace {

using nt::testing::patternAt;
using nt::testing::writePattern;

// The summed areas leave out the seams, so a gap makes the total too small and an overlap too
// large. The size 1025 x 257 is one pixel more each way than the size before it.
TEST(ImageTiles, TheTilesCoverThePictureOnceAndStoreTheirSeams) {
  const std::pair<int, int> sizes[] = {{1, 1}, {1024, 256}, {1025, 257}, {4190, 2800}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    long covered = 0;
    for (const auto& a : tileAreas(w, h)) {
      EXPECT_LE(a.w, kTileWidth);
      EXPECT_LE(a.h, kTileHeight);
      covered += static_cast<long>(a.w) * a.h;
      // The stored area reaches one pixel past the tile on each side with a neighbour and stops at
      // the picture's edge. In a picture 1025 wide, an area at x 1024 and 1 wide is stored from x
      // 1023, two pixels wide.
      const SDL_Rect s = storedArea(a, w, h);
      EXPECT_EQ(s.x, a.x > 0 ? a.x - 1 : 0);
      EXPECT_EQ(s.y, a.y > 0 ? a.y - 1 : 0);
      EXPECT_EQ(s.x + s.w, std::min(w, a.x + a.w + 1));
      EXPECT_EQ(s.y + s.h, std::min(h, a.y + a.h + 1));
    }
    EXPECT_EQ(covered, static_cast<long>(w) * h);
  }
}

TEST(ImageTiles, EveryStoredPixelIsThePicturesOwnInBandsFromTheTop) {
  const auto dir = nt::testing::freshDir("tiles");
  struct Case {
    int w, h;
    bool alpha;
  };
  for (const Case c : {Case{2100, 600, false}, Case{1030, 300, true}, Case{40, 30, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.alpha ? " with alpha" : ""));
    const auto file = writePattern(dir, c.w, c.h, c.alpha);
    // Below any real row, so the first band, at 0, passes the strictly rising check too.
    int lastTop = -1;
    long pixels = 0, wrong = 0;
    const bool ok = decodeTiles(file, [&](ImageBand band) {
      EXPECT_EQ(band.imageWidth, c.w);
      EXPECT_EQ(band.imageHeight, c.h);
      EXPECT_EQ(band.hasAlpha, c.alpha);
      EXPECT_GT(band.tiles.front().area.y, lastTop);
      lastTop = band.tiles.front().area.y;
      for (const auto& t : band.tiles) {
        EXPECT_EQ(t.area.y, lastTop);
        EXPECT_EQ(t.pixels->w, t.stored.w);
        for (int y = 0; y < t.stored.h; ++y)
          for (int x = 0; x < t.stored.w; ++x) {
            // Rows are stepped by the pitch, which may be more than width times 4.
            const Uint8* p = static_cast<const Uint8*>(t.pixels->pixels) + y * t.pixels->pitch + x * 4;
            // Looked up by the place in the whole picture, counted from the stored corner, so seam
            // pixels must match the neighbour's.
            const SDL_Colour want = patternAt(t.stored.x + x, t.stored.y + y, c.alpha);
            ++pixels;
            // Counted and checked once at the end, as a failure for each of a million pixels would
            // bury the report. Alpha is compared only where the picture has it.
            if (p[0] != want.r || p[1] != want.g || p[2] != want.b || (c.alpha && p[3] != want.a)) ++wrong;
          }
      }
      return true;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(wrong, 0) << "of " << pixels;
    // Rounds the last row down to its band's top. With h in place of h - 1, a picture exactly two
    // tiles high would be expected to have a third band.
    EXPECT_EQ(lastTop, (c.h - 1) / kTileHeight * kTileHeight) << "the last band came";
  }
  std::filesystem::remove_all(dir);
}

TEST(ImageTiles, AFileThatIsNoPictureIsAFailure) {
  const auto dir = nt::testing::freshDir("tiles-bad");
  // Begins with a real PNG signature, so recognising the file type is not enough: the failure must
  // come from reading what follows.
  nt::testing::writeFile(dir / "broken.png", "\x89PNG\r\n\x1a\n not really");
  int bands = 0;
  // Accepts every band, so a false result cannot be the receiver's doing.
  auto count = [&](ImageBand) { return ++bands, true; };
  EXPECT_FALSE(decodeTiles(dir / "broken.png", count));
  EXPECT_FALSE(decodeTiles(dir / "missing.png", count));
  EXPECT_EQ(bands, 0);
  std::filesystem::remove_all(dir);
}

TEST(ImageTiles, ARefusingReceiverStopsTheDecode) {
  const auto dir = nt::testing::freshDir("tiles-stop");
  const auto file = writePattern(dir, 300, 1000, false);
  int bands = 0;
  // Takes the first band and refuses the second. The count of 2 below shows that no band was
  // delivered after the refusal.
  EXPECT_FALSE(decodeTiles(file, [&](ImageBand) { return ++bands < 2; }));
  EXPECT_EQ(bands, 2);
  std::filesystem::remove_all(dir);
}

TEST(ImageDecoder, DecodesOnItsThreadEachKeyOnceAndSaysWhenItFailed) {
  const auto dir = nt::testing::freshDir("decoder");
  const auto file = writePattern(dir, 500, 1100, false);  // five bands
  ImageDecoder decoder;
  decoder.request("big", file);
  decoder.request("big", file);  // asked again: no second decode
  decoder.request("gone", dir / "missing.png");
  EXPECT_TRUE(decoder.pending("big"));
  std::map<std::string, int> bands;
  std::set<std::string> finished, failed;
  // Runs until both keys have reported their end, the missing file included: a failed decode must
  // finish as well, or this loop would not end.
  while (finished.size() < 2) {
    for (auto& out : decoder.take(true)) {
      // An entry without tiles can still carry the finished or failed mark, so only those with
      // tiles count as bands.
      if (!out.band.tiles.empty()) ++bands[out.key];
      if (out.finished) {
        EXPECT_TRUE(finished.insert(out.key).second) << out.key << " finished twice";
      }
      if (out.failed) failed.insert(out.key);
    }
  }
  // A second decode of the same key would have made more than five.
  EXPECT_EQ(bands["big"], 5);
  EXPECT_EQ(bands["gone"], 0);
  EXPECT_EQ(failed, std::set<std::string>{"gone"});
  EXPECT_FALSE(decoder.pending("big"));
  EXPECT_TRUE(decoder.take(false).empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nt::backend
