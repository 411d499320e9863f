/*
 * Each shape keeps its geometry and colour in local units and reports a size from them, while draw
 * receives the transform and alpha from outside and changes nothing in the object. Rect and Circle
 * compute from plain numbers, so a new size shows at the next draw. Text instead stores a measured
 * size, which has to be renewed whenever its string changes.
 */
#pragma once
// The leaf objects of the display list: rectangles (a colour or an image),
// circles, lines and texts.
#include <memory>
#include <string>
#include <vector>

#include "framework/display_object.h"

namespace nt {

// A rectangle filled with a colour or with an image file (an "image rect").
class Rect : public DisplayObject {
 public:
  // The fill is opaque white unless given.
  Rect(double w, double h, Colour fill = {1, 1, 1, 1}) : w_(w), h_(h), colour_(fill) {}
  static std::shared_ptr<Rect> image(const std::string& path, double w, double h);

  double width() const override { return w_; }
  double height() const override { return h_; }
  void setSize(double w, double h) { w_ = w; h_ = h; }

  // The path must be cleared, since draw prefers an image whenever one is set.
  void setFill(Colour c) { colour_ = c; imagePath_.clear(); }
  // The colour is kept but not used while the path is non-empty; an empty path brings it back.
  void setFillImage(const std::string& path) { imagePath_ = path; }
  const std::string& imagePath() const { return imagePath_; }
  const Colour& fillColour() const { return colour_; }

  void draw(RenderTarget& target, const Affine& toContent, double alpha) const override;

 private:
  double w_, h_;
  Colour colour_;
  std::string imagePath_;
};

class Circle : public DisplayObject {
 public:
  explicit Circle(double radius, Colour fill = {1, 1, 1, 1}) : r_(radius), colour_(fill) {}
  double radius() const { return r_; }
  double width() const override { return 2 * r_; }
  double height() const override { return 2 * r_; }
  bool containsLocal(Point p) const override;
  void draw(RenderTarget& target, const Affine& toContent, double alpha) const override;

 private:
  double r_;
  Colour colour_;
};

// A polyline of a given stroke width; its own frame is that of its points.
class Line : public DisplayObject {
 public:
  Line(std::vector<Point> points, double strokeWidth, Colour colour)
      : points_(std::move(points)), stroke_(strokeWidth), colour_(colour) {
    // The points are local coordinates used as they stand, so the line is placed by its origin and
    // not by a share of its size.
    anchorX = anchorY = 0;
  }
  // No point ever counts as inside, so a hit test that relies on this passes through the line.
  bool containsLocal(Point) const override { return false; }
  void draw(RenderTarget& target, const Affine& toContent, double alpha) const override;

 private:
  std::vector<Point> points_;
  double stroke_;
  Colour colour_;
};

class Text : public DisplayObject {
 public:
  Text(std::string text, TextStyle style, std::shared_ptr<const TextMeasurer> measurer);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const TextStyle& style() const { return style_; }
  // Needs no new measurement, unlike setText; the stored size stays as it was.
  void setColour(Colour c) { style_.colour = c; }
  double width() const override { return size_.width; }
  double height() const override { return size_.height; }
  void draw(RenderTarget& target, const Affine& toContent, double alpha) const override;

 private:
  std::string text_;
  TextStyle style_;
  // Shared, so the measurer lives as long as any text that may measure again; it may be null.
  std::shared_ptr<const TextMeasurer> measurer_;
  // Result of the last measurement, used both for the reported size and for the quad the text is
  // drawn into.
  TextSize size_;
};

}  // namespace nt
