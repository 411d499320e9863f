#pragma once
// Test pictures in which every pixel differs from its neighbours, so that a
// pixel landing one place off, or averaged with the wrong ones, shows.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

namespace nt::testing {

inline SDL_Colour patternAt(int x, int y, bool alpha) {
  return {static_cast<Uint8>(x * 7 + y), static_cast<Uint8>(y * 5 + x / 3), static_cast<Uint8>(x ^ y),
          static_cast<Uint8>(alpha ? (x + 2 * y) % 256 : 255)};
}

// Writes the pattern as a PNG in `dir`, named by its size.
inline std::filesystem::path writePattern(const std::filesystem::path& dir, int w, int h, bool alpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, alpha ? 32 : 24,
                                                  alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const SDL_Colour c = patternAt(x, y, alpha);
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * (alpha ? 4 : 3);
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
      if (alpha) p[3] = c.a;
    }
  std::filesystem::create_directories(dir);
  const auto file = dir / ("pattern-" + std::to_string(w) + "x" + std::to_string(h) + (alpha ? "a" : "") + ".png");
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  return file;
}

}  // namespace nt::testing
