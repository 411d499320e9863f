#pragma once
// A large picture in a 667 x 300 clip on a 1334 x 750 headless window (two
// pixels a unit), as the picture tests draw it: the picture's own size in
// content units is half its pixels, so its pixels meet the window's one for one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/headless_renderer.h"
#include "backend/sdl_render_target.h"
#include "framework/runtime.h"

namespace nt::testing {

struct ClippedPictureScreen {
  std::unique_ptr<backend::HeadlessRenderer> renderer;
  std::unique_ptr<Runtime> runtime;
  std::shared_ptr<Rect> picture;

  backend::SdlRenderTarget& target() { return renderer->display()->renderTarget(); }
  void show(double x, double y, double scale) {
    picture->x = x, picture->y = y;
    picture->xScale = picture->yScale = scale;
    renderer->render(*runtime);
  }
  std::filesystem::path save(const std::filesystem::path& file) {
    std::string error;
    EXPECT_TRUE(renderer->save(file, error)) << error;
    return file;
  }
};

// "images/big.png" of `resources`, `pixelsWide` x `pixelsHigh`; levelled from
// `levelledFrom` pixels, waiting for its tiles or (as a window draws) not.
inline ClippedPictureScreen clippedPictureScreen(const std::filesystem::path& resources, int pixelsWide,
                                                 int pixelsHigh, bool waitForPictures, std::int64_t levelledFrom) {
  backend::DisplayConfig c;
  c.pixelsWide = 1334, c.pixelsHigh = 750, c.contentWidth = 667, c.contentHeight = 375;
  c.resourceDir = resources;
  c.waitForPictures = waitForPictures;
  c.levelledFrom = levelledFrom;
  ClippedPictureScreen s;
  s.renderer = std::make_unique<backend::HeadlessRenderer>(c);
  EXPECT_TRUE(s.renderer->ok()) << s.renderer->error();
  RuntimeConfig cfg;
  cfg.build.width = 667;
  cfg.build.height = 375;
  cfg.files = Files(resources, resources);
  s.runtime = std::make_unique<Runtime>(std::move(cfg));
  s.runtime->backgroundColour = {1, 0, 1, 1};
  auto clip = make<Container>(667, 300);
  clip->anchorX = clip->anchorY = 0;
  s.picture = Rect::image("images/big.png", pixelsWide / 2.0, pixelsHigh / 2.0);
  s.picture->anchorX = s.picture->anchorY = 0;
  clip->insert(s.picture);
  s.runtime->stage().insert(clip);
  return s;
}

}  // namespace nt::testing
