#pragma once
// What the display list needs from a renderer, in content coordinates. The
// SDL backend implements it; tests use a recording or silent one.
#include <array>
#include <string>
#include <vector>

#include "framework/geometry.h"

namespace nt {

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
  std::string font;  // a font file name under the resources' fonts/ folder
  double size = 12;
  Colour colour{0, 0, 0, 1};
  double wrapWidth = 0;  // 0: one line
  TextAlign align = TextAlign::Left;
};

struct TextSize {
  double width = 0;
  double height = 0;
};

// Measures text as the renderer will draw it, so layouts can centre texts.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual TextSize measure(const TextStyle& style, const std::string& text) const = 0;
};

// A rough measurer for code that runs without a renderer (tests, tools).
class EstimatingTextMeasurer : public TextMeasurer {
 public:
  TextSize measure(const TextStyle& style, const std::string& text) const override;
};

// Four corners of a transformed rectangle: top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<Point, 4>;

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  // Draws an image file (the variant the screen density asks for) into the quad.
  virtual void drawImage(const std::string& path, const Quad& quad, double alpha) = 0;
  virtual void fillPolygon(const std::vector<Point>& points, const Colour& colour, double alpha) = 0;
  virtual void drawText(const TextStyle& style, const std::string& text, const Quad& quad,
                        double alpha) = 0;
  // Clipping is axis-aligned in content coordinates; nested clips intersect.
  virtual void pushClip(const Bounds& bounds) = 0;
  virtual void popClip() = 0;
};

}  // namespace nt
