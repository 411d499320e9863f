/*
 * Turns each shape's local geometry into corner points in content coordinates and hands them to
 * the render target. Every point goes through the given transform first, so rotation and scaling
 * are already in the polygons and quads the target receives. For colour fills the inherited alpha
 * is multiplied by the colour's own: 0.5 and 0.5 draw at 0.25.
 */
#include "framework/shapes.h"

#include <cmath>

namespace nt {

namespace {

Quad quadOf(const Affine& xf, double w, double h) {
  // The corner order is the one Quad prescribes, clockwise from the top-left with y pointing down.
  return {xf.apply({0, 0}), xf.apply({w, 0}), xf.apply({w, h}), xf.apply({0, h})};
}

}  // namespace

std::shared_ptr<Rect> Rect::image(const std::string& path, double w, double h) {
  auto r = std::make_shared<Rect>(w, h);
  r->setFillImage(path);
  return r;
}

void Rect::draw(RenderTarget& target, const Affine& toContent, double alpha) const {
  const Quad q = quadOf(toContent, w_, h_);
  if (!imagePath_.empty()) {
    target.drawImage(imagePath_, q, alpha);
  } else {
    target.fillPolygon({q[0], q[1], q[2], q[3]}, colour_, alpha * colour_.a);
  }
}

bool Circle::containsLocal(Point p) const {
  // The centre is at (r, r), as the local origin is the frame's top-left corner. With radius 10,
  // (3, 4) gives 49 + 36 = 85, within 100, but the corner (0, 0) gives 200 and misses.
  const double dx = p.x - r_, dy = p.y - r_;
  return dx * dx + dy * dy <= r_ * r_;
}

void Circle::draw(RenderTarget& target, const Affine& toContent, double alpha) const {
  std::vector<Point> pts;
  // One corner every 7.5 degrees, whatever the radius.
  const int segments = 48;
  for (int i = 0; i < segments; ++i) {
    const double t = 2 * M_PI * i / segments;
    pts.push_back(toContent.apply({r_ + r_ * std::cos(t), r_ + r_ * std::sin(t)}));
  }
  target.fillPolygon(pts, colour_, alpha * colour_.a);
}

void Line::draw(RenderTarget& target, const Affine& toContent, double alpha) const {
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Point a = points_[i - 1], b = points_[i];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // Repeated points have no direction, and dividing by their length would give NaN.
    if (len == 0) continue;
    // Half the stroke along the segment's normal. From (0, 0) to (10, 0) with stroke 4 this is (0,
    // 2), so the quad spans y from -2 to 2.
    const double nx = -dy / len * stroke_ / 2, ny = dx / len * stroke_ / 2;
    target.fillPolygon({toContent.apply({a.x + nx, a.y + ny}), toContent.apply({b.x + nx, b.y + ny}),
                        toContent.apply({b.x - nx, b.y - ny}), toContent.apply({a.x - nx, a.y - ny})},
                       colour_, alpha * colour_.a);
  }
}

Text::Text(std::string text, TextStyle style, std::shared_ptr<const TextMeasurer> measurer)
    : text_(std::move(text)), style_(std::move(style)), measurer_(std::move(measurer)) {
  // Without a measurer the text has zero size.
  size_ = measurer_ ? measurer_->measure(style_, text_) : TextSize{};
}

void Text::setText(std::string text) {
  text_ = std::move(text);
  size_ = measurer_ ? measurer_->measure(style_, text_) : TextSize{};
}

void Text::draw(RenderTarget& target, const Affine& toContent, double alpha) const {
  if (text_.empty()) return;
  target.drawText(style_, text_, quadOf(toContent, size_.width, size_.height), alpha);
}

}  // namespace nt
