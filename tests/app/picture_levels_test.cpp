// Large opaque pictures kept in levels: the half-size copy is the mean of
// the pixels it stands for, packed tiles come back exactly, and on screen
// only the tiles near the view hold textures while every frame shows what
// the whole picture would (exactly above half size, within rounding at it).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <limits>
#include <map>

#include "backend/headless_renderer.h"
#include "backend/image_decoder.h"
#include "backend/picture_levels.h"
#include "framework/runtime.h"
#include "support/clipped_picture_screen.h"
#include "support/pattern_picture.h"
#include "support/run_app.h"

namespace nt::backend {
namespace {

using nt::testing::patternAt;
using nt::testing::writePattern;

const Uint8* pixelAt(const SDL_Surface& s, int x, int y) {
  return static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4;
}

// The half-size pixel at (x, y) of a w x h pattern: the rounded mean of the
// two by two it stands for, or of the one or two at an odd edge.
SDL_Colour halfOfPattern(int x, int y, int w, int h) {
  int sum[3] = {0, 0, 0}, n = 0;
  for (int yy = 2 * y; yy <= std::min(2 * y + 1, h - 1); ++yy)
    for (int xx = 2 * x; xx <= std::min(2 * x + 1, w - 1); ++xx) {
      const SDL_Colour c = patternAt(xx, yy, false);
      sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++n;
    }
  auto mean = [&](int v) { return static_cast<Uint8>((v + n / 2) / n); };
  return {mean(sum[0]), mean(sum[1]), mean(sum[2]), 255};
}

TEST(PictureLevels, AnOpaqueLargePictureComesAsItsMeanHalfAndItsOwnTilesPacked) {
  const auto dir = nt::testing::freshDir("levels");
  // Even sizes, and odd ones whose last half pixels stand for fewer.
  for (const auto& size : {std::pair{2100, 600}, std::pair{1101, 777}}) {
    const int w = size.first, h = size.second;
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const auto file = writePattern(dir, w, h, false);
    std::map<int, long> pixels;  // by level
    long wrong = 0, halfBands = 0;
    const bool ok = decodePicture(
        file,
        [&](ImageBand band) {
          for (const auto& t : band.tiles) {
            if (band.level == 1) {
              EXPECT_EQ(band.imageWidth, (w + 1) / 2);
              EXPECT_EQ(band.imageHeight, (h + 1) / 2);
              if (!t.pixels) {
                ADD_FAILURE() << "a half tile without pixels";
                continue;
              }
              for (int y = 0; y < t.stored.h; ++y)
                for (int x = 0; x < t.stored.w; ++x) {
                  const SDL_Colour want = halfOfPattern(t.stored.x + x, t.stored.y + y, w, h);
                  const Uint8* p = pixelAt(*t.pixels, x, y);
                  wrong += p[0] != want.r || p[1] != want.g || p[2] != want.b;
                }
            } else {
              EXPECT_FALSE(t.pixels) << "its own tiles are held packed, not decoded";
              const SurfacePtr back = t.packed ? unpackPixels(*t.packed) : nullptr;
              if (!back || back->w != t.stored.w || back->h != t.stored.h) {
                ADD_FAILURE() << "a tile of its own that does not unpack to its stored size";
                continue;
              }
              for (int y = 0; y < t.stored.h; ++y)
                for (int x = 0; x < t.stored.w; ++x) {
                  const SDL_Colour want = patternAt(t.stored.x + x, t.stored.y + y, false);
                  const Uint8* p = pixelAt(*back, x, y);
                  wrong += p[0] != want.r || p[1] != want.g || p[2] != want.b;
                }
            }
            pixels[band.level] += static_cast<long>(t.area.w) * t.area.h;
          }
          halfBands += band.level == 1;
          return true;
        },
        1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pixels[0], static_cast<long>(w) * h) << "every pixel of its own, once";
    EXPECT_EQ(pixels[1], static_cast<long>((w + 1) / 2) * ((h + 1) / 2)) << "every pixel of the half, once";
    EXPECT_EQ(halfBands, ((h + 1) / 2 + kTileHeight - 1) / kTileHeight);
  }
  std::filesystem::remove_all(dir);
}

TEST(PictureLevels, OnlyOpaquePicturesFromTheSizeGiven) {
  const auto dir = nt::testing::freshDir("levels-which");
  struct Case {
    int w, h;
    bool alpha;
    std::int64_t from;
    bool levelled;
  };
  for (const Case c : {Case{300, 200, false, 60000, true}, Case{300, 200, false, 60001, false},
                       Case{300, 200, true, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.w * c.h) + " pixels from " + std::to_string(c.from) + (c.alpha ? ", alpha" : ""));
    bool sawHalf = false, sawPacked = false;
    EXPECT_TRUE(decodePicture(
        writePattern(dir, c.w, c.h, c.alpha),
        [&](ImageBand band) {
          sawHalf = sawHalf || band.level == 1;
          for (const auto& t : band.tiles) sawPacked = sawPacked || t.packed;
          return true;
        },
        c.from));
    EXPECT_EQ(sawHalf, c.levelled);
    EXPECT_EQ(sawPacked, c.levelled);
  }
  std::filesystem::remove_all(dir);
}

TEST(PictureLevels, DamagedPackedBytesAreNoPicture) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 8, 32, tileFormat(false)));
  ASSERT_TRUE(s);
  SDL_FillRect(s.get(), nullptr, 0x336699ff);
  auto packed = packPixels(*s);
  ASSERT_TRUE(packed);
  PackedPixels cut = *packed;
  cut.bytes.resize(cut.bytes.size() / 2);
  EXPECT_FALSE(unpackPixels(cut));
  PackedPixels taller = *packed;
  taller.height = 9;  // more rows than were packed
  EXPECT_FALSE(unpackPixels(taller));
}

TEST(ImageDecoder, UnpacksATileAheadOfPicturesStillQueued) {
  const auto dir = nt::testing::freshDir("decoder-unpack");
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, tileFormat(false)));
  ASSERT_TRUE(s);
  SDL_FillRect(s.get(), nullptr, 0x11223344);
  const auto packed = packPixels(*s);
  ASSERT_TRUE(packed);
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < 4; ++i) files.push_back(writePattern(dir, 300, 1300 + i, false));  // six bands each
  ImageDecoder decoder;
  // The first picture is under way (or about to be), and waits once three
  // of its bands are decoded and not taken; the others queue behind it.
  for (int i = 0; i < 4; ++i) decoder.request("p" + std::to_string(i), files[i]);
  decoder.unpack("board", 7, packed);
  std::vector<std::string> finishedBeforeIt;
  for (bool got = false; !got;) {
    for (auto& out : decoder.take(true)) {
      if (out.piece < 0) {
        if (out.finished) finishedBeforeIt.push_back(out.key);
        continue;
      }
      got = true;
      EXPECT_EQ(out.key, "board");
      EXPECT_EQ(out.piece, 7);
      EXPECT_FALSE(out.failed);
      ASSERT_EQ(out.band.tiles.size(), 1u);
      const SDL_Surface& px = *out.band.tiles.front().pixels;
      EXPECT_EQ(0, std::memcmp(pixelAt(px, 0, 0), pixelAt(*s, 0, 0), 4));
    }
  }
  for (const auto& key : finishedBeforeIt) EXPECT_EQ(key, "p0") << "only the picture under way goes first";
  while (decoder.pending("p3")) decoder.take(true);
  std::filesystem::remove_all(dir);
}

// A 3000 x 1000 pattern, drawn in a 667 x 300 clip on a 1334 x 750 screen
// (two pixels a unit), as the board is drawn in its viewport.
class LevelledDrawing : public ::testing::Test {
 protected:
  static constexpr int kW = 3000, kH = 1000;
  void SetUp() override {
    dir_ = nt::testing::freshDir("levelled-drawing");
    const auto file = writePattern(dir_ / "images", kW, kH, false);
    std::filesystem::rename(file, dir_ / "images" / "big.png");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  using Screen = nt::testing::ClippedPictureScreen;
  // Levelled (or whole, as drawn before levels); as a window draws it
  // (tiles asked of the decoder's thread) or waiting for every tile.
  Screen screen(bool levelled, bool waitForTiles = true) {
    Screen s = nt::testing::clippedPictureScreen(dir_, kW, kH, waitForTiles,
                                                 levelled ? 1 : std::numeric_limits<std::int64_t>::max());
    if (!waitForTiles) {
      s.target().preload("images/big.png", 2);
      s.target().takeDecoded(true);
    }
    return s;
  }
  std::filesystem::path save(Screen& s, const std::string& name) { return s.save(dir_ / (name + ".png")); }
  std::filesystem::path dir_;
};

TEST_F(LevelledDrawing, ShowsWhatTheWholePictureShowsAtEveryZoom) {
  struct Case {
    const char* what;
    double x, y, scale;
    int tolerance;  // per channel
  };
  for (const Case c : {Case{"at its own size", 0, 0, 1, 0}, Case{"zoomed in, panned", -301.5, -77.25, 1.27, 0},
                       Case{"just over half size", -20, -10, 0.52, 0}, Case{"at half size", -40, -5, 0.5, 1}}) {
    SCOPED_TRACE(c.what);
    Screen levelled = screen(true), whole = screen(false);
    levelled.show(c.x, c.y, c.scale);
    whole.show(c.x, c.y, c.scale);
    const ImageDiff d = compareImages(save(levelled, "levelled"), save(whole, "whole"), c.tolerance);
    ASSERT_TRUE(d.comparable) << d.problem;
    EXPECT_EQ(d.differingFraction, 0);
  }
}

TEST_F(LevelledDrawing, HoldsOnlyTheTilesOfTheLevelDrawnNearTheView) {
  Screen s = screen(true);
  // The view (1334 x 600 pixels) at the top left shows tile columns 0-1 and
  // rows 0-2; the half-size copy, standing in for none, is dropped.
  s.show(0, 0, 1);
  EXPECT_EQ(s.target().tilesHeld(0), 6);
  EXPECT_EQ(s.target().tilesHeld(1), 0);
  // At the far corner: columns 1-2 and rows 1-3; the others are dropped.
  s.show(-(kW - 1334) / 2.0, -(kH - 600) / 2.0, 1);
  EXPECT_EQ(s.target().tilesHeld(0), 6);
  // At half size the half copy shows, made again from its packed bytes
  // (all four of its tiles are on screen), and no tile of its own is held;
  // the pixels are those of a screen that never zoomed in.
  s.show(0, 0, 0.5);
  EXPECT_EQ(s.target().tilesHeld(0), 0);
  EXPECT_EQ(s.target().tilesHeld(1), 4);
  Screen fresh = screen(true);
  fresh.show(0, 0, 0.5);
  const ImageDiff again = compareImages(save(s, "again"), save(fresh, "fresh"), 0);
  ASSERT_TRUE(again.comparable);
  EXPECT_EQ(again.differingFraction, 0);
  // Zoomed in again, then off the screen for a few frames: its own tiles dropped.
  s.show(0, 0, 1);
  EXPECT_GT(s.target().tilesHeld(0), 0);
  s.picture->isVisible = false;
  for (int i = 0; i < 3; ++i) s.renderer->render(*s.runtime);
  EXPECT_EQ(s.target().tilesHeld(0), 0);
}

TEST_F(LevelledDrawing, AWindowShowsTheHalfCopyUntilTheTilesComeThenThemEvenFromItsKeptCopy) {
  Screen window = screen(true, false), whole = screen(false);
  whole.show(-101, -33, 1.27);
  const auto want = save(whole, "whole");
  window.show(-101, -33, 1.27);
  EXPECT_FALSE(window.target().decoded()) << "tiles were asked for";
  const ImageDiff meanwhile = compareImages(save(window, "meanwhile"), want, 0);
  ASSERT_TRUE(meanwhile.comparable);
  EXPECT_GT(meanwhile.differingFraction, 0.1) << "the half copy, enlarged, stands in";
  // Nothing of the background shows through meanwhile.
  SurfacePtr shot(IMG_Load((dir_ / "meanwhile.png").c_str()));
  ASSERT_TRUE(shot);
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
  long background = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 1334; ++x) {
      const Uint8* p = pixelAt(*rgba, x, y);
      background += p[0] == 255 && p[1] == 0 && p[2] == 255;
    }
  EXPECT_LT(background, 1334 * 600 / 1000);
  EXPECT_TRUE(window.target().takeDecoded(true)) << "the tiles came: a frame to draw again";
  EXPECT_TRUE(window.target().decoded());
  // Same place, same clip: drawn from the kept copy, which must not keep
  // the stand-in.
  window.show(-101, -33, 1.27);
  const ImageDiff after = compareImages(save(window, "after"), want, 0);
  ASSERT_TRUE(after.comparable);
  EXPECT_EQ(after.differingFraction, 0);
}

TEST_F(LevelledDrawing, AWindowsScreenshotShowsTheTilesNotTheHalfCopyItsKeptCopyWasDrawnWith) {
  Screen window = screen(true, false), whole = screen(false);
  whole.show(-101, -33, 1.27);
  const auto want = save(whole, "whole");
  // A frame while the tiles are under way keeps the half copy in the kept copy.
  window.show(-101, -33, 1.27);
  ASSERT_FALSE(window.target().decoded());
  // A screenshot draws the picture whole, in the same place and clip.
  window.renderer->display()->renderWhole(*window.runtime);
  const ImageDiff shot = compareImages(save(window, "shot"), want, 0);
  ASSERT_TRUE(shot.comparable) << shot.problem;
  EXPECT_EQ(shot.differingFraction, 0);
}

TEST_F(LevelledDrawing, TilesTakenWhileAFrameDrawsAPictureStillComingCallForTheFrameAgain) {
  // How many tiles a window asks for at this place.
  int asked = 0;
  {
    Screen probe = screen(true, false);
    probe.show(-101, -33, 1.27);
    probe.target().takeDecoded(true);
    asked = probe.target().tilesHeld(0);
  }
  ASSERT_GT(asked, 0);
  // A tall picture of twenty-one bands, drawn below the clip for the first time
  // in the frame that asks for the tiles: it is decoded behind them, and its
  // decode stops after three bands until they are taken, so it stays under
  // way and each frame that draws it takes what is decoded.
  std::filesystem::rename(writePattern(dir_ / "images", 300, 5200, true), dir_ / "images" / "tall.png");
  Screen window = screen(true, false);
  auto tall = Rect::image("images/tall.png", 10, 10);
  tall->anchorX = tall->anchorY = 0;
  tall->y = 320;
  window.runtime->stage().insert(tall);
  SDL_FlushEvent(SDL_USEREVENT);
  window.show(-101, -33, 1.27);
  // The decoder wakes the event loop once for each tile and band it hands over.
  for (int woken = 0; woken < asked + 3;) {
    SDL_Event e;
    ASSERT_TRUE(SDL_WaitEventTimeout(&e, 20000)) << "the decoder handed over " << woken << " things";
    woken += e.type == SDL_USEREVENT;
  }
  // This frame draws the board from its kept copy (the half copy where the
  // tiles go), then takes the tiles while it looks for the tall picture.
  window.renderer->render(*window.runtime);
  EXPECT_TRUE(window.target().takeDecoded(false)) << "tiles came in during a frame drawn without them";
  // Drawn again, the board shows its tiles.
  window.renderer->render(*window.runtime);
  EXPECT_FALSE(window.target().takeDecoded(false)) << "nothing new since";
}

}  // namespace
}  // namespace nt::backend
