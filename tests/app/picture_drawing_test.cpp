// Large pictures on screen: drawn from their tiles, and from the copy kept
// at their size on screen while they stay put, the pixels are the same, and
// the copy follows every move, zoom and clip.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "backend/headless_renderer.h"
#include "framework/runtime.h"
#include "support/run_app.h"

namespace nt::backend {
namespace {

// An opaque picture of several tiles whose every pixel differs from its neighbours.
void writeBigPicture(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2300, 700, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
      p[0] = static_cast<Uint8>(x * 7 + y), p[1] = static_cast<Uint8>((y * 3) % 255), p[2] = static_cast<Uint8>(x ^ y);
    }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

struct Placement {
  const char* what;
  double x, y, scale;
  double markerX;  // a small picture over it, which moves between frames
};

class PictureDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = nt::testing::freshDir("pictures");
    writeBigPicture(dir_ / "images" / "big.png");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The screen after drawing each placement in turn; the last one's PNG.
  std::filesystem::path shoot(bool keepCopies, const std::vector<Placement>& placements, const std::string& name) {
    HeadlessRenderer screen(1334, 750, 667, 375, dir_, keepCopies);
    EXPECT_TRUE(screen.ok()) << screen.error();
    RuntimeConfig cfg;
    cfg.build.width = 667;
    cfg.build.height = 375;
    cfg.files = Files(dir_, dir_);
    Runtime rt(std::move(cfg));
    rt.backgroundColour = {1, 1, 1, 1};
    auto clip = make<Container>(667, 300);
    clip->anchorX = clip->anchorY = 0;
    auto big = Rect::image("images/big.png", 1150, 350);
    big->anchorX = big->anchorY = 0;
    auto marker = make<Rect>(20, 20, Colour{1, 0, 0, 1});
    clip->insert(big);
    clip->insert(marker);
    rt.stage().insert(clip);
    for (const auto& p : placements) {
      big->x = p.x;
      big->y = p.y;
      big->xScale = big->yScale = p.scale;
      marker->x = p.markerX;
      marker->y = 100;
      screen.render(rt);
    }
    const auto file = dir_ / (name + ".png");
    std::string error;
    EXPECT_TRUE(screen.save(file, error)) << error;
    return file;
  }

  std::filesystem::path dir_;
};

TEST_F(PictureDrawing, TheKeptCopyShowsExactlyWhatTheTilesDrawWhereverThePictureGoes) {
  const std::vector<Placement> walk = {
      {"as placed first", 0, 0, 1, 50},
      {"a marker moved over it, the picture still", 0, 0, 1, 80},
      {"panned by a fraction", -13.3, 7.7, 1, 80},
      {"zoomed to a fractional scale", -101.25, -40.6, 1.27, 120},
      {"zoomed out, past the clip's bottom", -3, 20, 0.6, 140},
      {"back where it began", 0, 0, 1, 50},
  };
  for (std::size_t n = 1; n <= walk.size(); ++n) {
    const std::vector<Placement> upTo(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(n));
    SCOPED_TRACE(upTo.back().what);
    const auto copied = shoot(true, upTo, "copied");
    const auto direct = shoot(false, {upTo.back()}, "direct");
    const ImageDiff d = compareImages(copied, direct, 0);
    ASSERT_TRUE(d.comparable) << d.problem;
    EXPECT_EQ(d.differingFraction, 0);
  }
}

TEST_F(PictureDrawing, TilesMeetWithoutAGapAtAnyScale) {
  // A picture drawn over a white background: a hairline between two tiles
  // would show white through it.
  for (const double scale : {0.5, 0.77, 1.0, 1.27, 1.91}) {
    SCOPED_TRACE(scale);
    const auto shot = shoot(false, {{"", -7.3, -3.1, scale, 2000}}, "gaps");
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_TRUE(raw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // The picture has no white pixel (its green never reaches 255): count
    // the screen rows and columns over it that are mostly white.
    const int right = std::min(s->w, static_cast<int>((1150 * scale - 7.3) * 2) - 2);
    const int bottom = std::min(600, static_cast<int>((350 * scale - 3.1) * 2) - 2);
    auto white = [&](int x, int y) {
      const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      return p[0] == 255 && p[1] == 255 && p[2] == 255;
    };
    // Lines (rows across, or columns down) of which more than half is white.
    auto whiteLines = [&](int lines, int along, bool rows) {
      int count = 0;
      for (int i = 0; i < lines; ++i) {
        int n = 0;
        for (int j = 0; j < along; ++j) n += (rows ? white(j, i) : white(i, j)) ? 1 : 0;
        if (n > along / 2) ++count;
      }
      return count;
    };
    const int whiteRows = whiteLines(bottom, right, true);
    const int whiteColumns = whiteLines(right, bottom, false);
    SDL_FreeSurface(s);
    EXPECT_EQ(whiteRows, 0);
    EXPECT_EQ(whiteColumns, 0);
  }
}

}  // namespace
}  // namespace nt::backend
