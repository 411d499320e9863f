// A large picture that comes as the packed tiles the page's build cuts
// (tools/web/pack_picture.py): the tool cuts both levels exactly as a decode
// keeps them, and a window shows the tiles as their files arrive, the
// half-size copy standing in until then, ending with what the decoded
// picture shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "backend/headless_renderer.h"
#include "backend/packed_picture.h"
#include "backend/picture_levels.h"
#include "framework/runtime.h"
#include "support/clipped_picture_screen.h"
#include "support/pattern_picture.h"
#include "support/run_app.h"

namespace nt::backend {
namespace {

namespace fs = std::filesystem;

// Runs the build's tool: the index into `indexDir`, the tiles into `tileDir`.
void pack(const fs::path& picture, const fs::path& indexDir, const fs::path& tileDir) {
  const auto run = nt::testing::runShell("/usr/bin/python3 " + (fs::path(NT_SOURCE_DIR) / "tools/web/pack_picture.py").string() +
                                         " " + picture.string() + " " + indexDir.string() + " " + tileDir.string());
  ASSERT_EQ(run.status, 0) << run.output;
}

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return false;
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch, static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                    static_cast<std::size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

TEST(PackedPicture, TheBuildToolCutsBothLevelsAsADecodeKeepsThem) {
  const auto dir = nt::testing::freshDir("packed-cut");
  // Even sizes, and odd ones whose last half pixels stand for fewer.
  for (const auto& size : {std::pair{2100, 600}, std::pair{1101, 777}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    const auto picture = nt::testing::writePattern(dir, size.first, size.second, false);
    const fs::path levels = dir / (picture.stem().string() + ".levels");
    pack(picture, levels, levels);
    std::string why;
    const auto index = readPackedIndex(levels, why);
    ASSERT_TRUE(index) << why;
    int compared[2] = {0, 0};
    const bool decodedOk = decodePicture(
        picture,
        [&](ImageBand band) {
          for (const auto& tile : band.tiles) {
            const SurfacePtr want = band.level == 1 ? nullptr : unpackPixels(*tile.packed);
            const SDL_Surface& expected = band.level == 1 ? *tile.pixels : *want;
            // The tile's index in its level, as the app works it out from the sizes.
            const auto areas = tileAreas(band.imageWidth, band.imageHeight);
            const auto at = std::find_if(areas.begin(), areas.end(), [&](const SDL_Rect& a) {
              return a.x == tile.area.x && a.y == tile.area.y;
            });
            const int i = static_cast<int>(at - areas.begin());
            bool missing = false;
            const auto packed = readPackedTile(packedTileFile(levels, band.level, i), tile.stored, why, missing);
            if (!packed) {
              ADD_FAILURE() << "tile " << band.level << "-" << i << ": " << why;
              continue;
            }
            const SurfacePtr got = unpackPixels(*packed);
            EXPECT_TRUE(got && samePixels(*got, expected)) << "tile " << band.level << "-" << i;
            ++compared[band.level];
          }
          return true;
        },
        1);
    ASSERT_TRUE(decodedOk);
    for (int level = 0; level < 2; ++level) {
      EXPECT_EQ(index->levels[level].width, level == 0 ? size.first : (size.first + 1) / 2);
      EXPECT_EQ(compared[level], index->levels[level].tiles) << "every tile of level " << level;
    }
  }
  fs::remove_all(dir);
}

TEST(PackedPicture, ARefusedIndexOrTileSaysWhy) {
  const auto dir = nt::testing::freshDir("packed-refused");
  struct Case {
    const char* what;
    const char* index;
    const char* because;
  };
  for (const Case c : {Case{"no index", nullptr, "no index"},
                       Case{"not JSON", "{levels", "two levels"},
                       Case{"one level", R"({"levels":[{"width":10,"height":10,"tiles":1}]})", "two levels"},
                       Case{"tiles miscounted", R"({"levels":[{"width":2048,"height":10,"tiles":1},{"width":1024,"height":5,"tiles":1}]})",
                            "level 0"},
                       Case{"not its half", R"({"levels":[{"width":100,"height":100,"tiles":1},{"width":40,"height":50,"tiles":1}]})",
                            "half-size copy"}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "x.levels");
    fs::create_directories(dir / "x.levels");
    if (c.index) nt::testing::writeFile(dir / "x.levels" / "index.json", c.index);
    std::string why;
    EXPECT_FALSE(readPackedIndex(dir / "x.levels", why));
    EXPECT_NE(why.find(c.because), std::string::npos) << why;
  }
  const SDL_Rect stored{0, 0, 4, 3};
  struct TileCase {
    const char* what;
    std::string bytes;
    bool missing;
  };
  const std::string header = std::string("NTPK") + std::string("\4\0\0\0\3\0\0\0\0\0\0\0", 12);
  for (const TileCase& c : {TileCase{"missing", "", true}, TileCase{"not a tile", "PNG and more bytes here", false},
                            TileCase{"another size", std::string("NTPK") + std::string("\5\0\0\0\3\0\0\0\0\0\0\0", 12) + "x", false},
                            TileCase{"nothing packed", header, false}}) {
    SCOPED_TRACE(c.what);
    const auto file = dir / "tile";
    fs::remove(file);
    if (!c.missing) nt::testing::writeFile(file, c.bytes);
    std::string why;
    bool missing = false;
    EXPECT_FALSE(readPackedTile(file, stored, why, missing));
    EXPECT_EQ(missing, c.missing);
    EXPECT_FALSE(why.empty());
  }
  fs::remove_all(dir);
}

TEST(PackedPicture, TileFileNamesAreToldApart) {
  const auto name = parsePackedTileName("images/board.levels/1-17.tile");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->dir, "images/board.levels");
  EXPECT_EQ(name->level, 1);
  EXPECT_EQ(name->index, 17);
  for (const char* other : {"images/board.levels/index.json", "images/board/0-1.tile", "images/board.levels/2-1.tile",
                            "images/board.levels/0-.tile", "images/board.levels/0-1x.tile", "images/board.png"})
    EXPECT_FALSE(parsePackedTileName(other)) << other;
}

// A 3000 x 1000 pattern drawn in a 667 x 300 clip on a 1334 x 750 window
// (two pixels a unit), once as a PNG and once as packed tiles that arrive.
class ArrivingTiles : public ::testing::Test {
 protected:
  static constexpr int kW = 3000, kH = 1000;
  void SetUp() override {
    base_ = nt::testing::freshDir("arriving-tiles");
    fs::rename(nt::testing::writePattern(base_ / "whole" / "images", kW, kH, false),
               base_ / "whole" / "images" / "big.png");
    pack(base_ / "whole" / "images" / "big.png", base_ / "packed" / "images" / "big.levels", base_ / "later");
  }
  void TearDown() override { fs::remove_all(base_); }

  using Screen = nt::testing::ClippedPictureScreen;
  // As a window draws: tiles asked of the decoder's thread, nothing waited for.
  Screen screen(const fs::path& resources) {
    Screen s = nt::testing::clippedPictureScreen(resources, kW, kH, false, 1);
    s.target().preload("images/big.png", 2);
    return s;
  }
  // The files as the page fetches them: put in place, then reported.
  std::vector<std::string> arrive(std::vector<std::string> files) {
    for (const auto& f : files) {
      fs::create_directories((base_ / "packed" / f).parent_path());
      fs::copy_file(base_ / "later" / fs::path(f).filename(), base_ / "packed" / f);
    }
    return files;
  }
  std::filesystem::path save(Screen& s, const std::string& name) { return s.save(base_ / (name + ".png")); }
  double differs(Screen& s, const std::string& name, const fs::path& want) {
    const ImageDiff d = compareImages(save(s, name), want, 0);
    EXPECT_TRUE(d.comparable) << d.problem;
    return d.differingFraction;
  }
  fs::path base_;
};

TEST_F(ArrivingTiles, TheHalfCopyStandsInUntilEachTileArrivesThenTheFrameIsTheDecodedPictures) {
  Screen whole = screen(base_ / "whole"), packed = screen(base_ / "packed");
  whole.target().takeDecoded(true);
  whole.show(-101, -33, 1.27);
  whole.target().takeDecoded(true);
  whole.show(-101, -33, 1.27);
  const auto want = save(whole, "whole");

  // Nothing has come: every tile is awaited, the half-size copy's first,
  // and a board scene waits for it.
  SdlRenderTarget& t = packed.target();
  const auto awaited = t.awaitedFiles();
  ASSERT_EQ(awaited.size(), 12u + 4u) << "three by four tiles of its own, two by two of its half";
  EXPECT_EQ(awaited.front(), "images/big.levels/1-0.tile");
  EXPECT_EQ(awaited[4], "images/big.levels/0-0.tile");
  EXPECT_FALSE(t.decoded());

  // The half-size copy arrives: made textures ahead, it then stands in.
  const std::vector<std::string> half(awaited.begin(), awaited.begin() + 4);
  EXPECT_TRUE(t.filesArrived(arrive(half)));
  t.takeDecoded(true);
  EXPECT_TRUE(t.decoded()) << "the board can show";
  EXPECT_EQ(t.tilesHeld(1), 4);
  packed.show(-101, -33, 1.27);
  EXPECT_GT(differs(packed, "half", want), 0.1) << "the half copy, enlarged";

  // One tile of its own arrives, and another whose file is damaged: the
  // first shows where it lies, the half copy stands in for the other for good.
  nt::testing::writeFile(base_ / "later" / "0-3.tile", "damaged");
  EXPECT_TRUE(t.filesArrived(arrive({"images/big.levels/0-0.tile", "images/big.levels/0-3.tile"})));
  EXPECT_EQ(t.awaitedFiles().size(), 10u) << "of its own";
  packed.show(-101, -33, 1.27);
  t.takeDecoded(true);
  packed.show(-101, -33, 1.27);
  const double withOne = differs(packed, "one", want);
  EXPECT_GT(withOne, 0.01);

  // The rest arrive (the damaged one again, whole): the frame is the decoded picture's.
  pack(base_ / "whole" / "images" / "big.png", base_ / "index-again", base_ / "later");
  fs::remove(base_ / "packed" / "images" / "big.levels" / "0-3.tile");
  EXPECT_FALSE(t.filesArrived(arrive({"images/big.levels/0-3.tile"})))
      << "a tile given up on is not taken again";
  std::vector<std::string> rest = t.awaitedFiles();
  EXPECT_TRUE(t.filesArrived(arrive(rest)));
  EXPECT_TRUE(t.awaitedFiles().empty());
  packed.show(-101, -33, 1.27);
  t.takeDecoded(true);
  packed.show(-101, -33, 1.27);
  const double withAll = differs(packed, "all", want);
  EXPECT_LT(withAll, withOne) << "each tile that arrives shows";
  EXPECT_GT(withAll, 0) << "the damaged tile's part is the half copy's";
  // Where the damaged tile (the second row's first) is not on screen, the frame is the decoded picture's exactly.
  whole.show(-1100, -33, 1.27);
  whole.target().takeDecoded(true);
  whole.show(-1100, -33, 1.27);
  packed.show(-1100, -33, 1.27);
  t.takeDecoded(true);
  packed.show(-1100, -33, 1.27);
  EXPECT_EQ(differs(packed, "far", save(whole, "whole-far")), 0);
}

}  // namespace
}  // namespace nt::backend
