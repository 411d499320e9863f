/*
 * Plain value types for positions, boxes, colours and 2D affine maps. Products of maps apply right
 * to left, and inverse() takes results back to inputs, which is only meaningful while invertible()
 * holds.
 */
#pragma once
// Points, bounds, colours and the 2D affine transforms of the display list.
#include <cmath>

#include "settings/style.h"

namespace nt {

struct Point {
  double x = 0;
  double y = 0;
};

struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double width() const { return xMax - xMin; }
  double height() const { return yMax - yMin; }
  // All four edges count as inside, so a point on the shared edge of two adjacent boxes is in
  // both.
  bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

struct Colour {
  double r = 1, g = 1, b = 1, a = 1;
  static Colour rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }
  static Colour grey(double level) { return {level, level, level, 1}; }
  static Colour of(const settings::style::StyleColour& c) { return {c.r, c.g, c.b, 1}; }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // this ∘ o : applies o first, then this
  Affine operator*(const Affine& o) const {
    // translate(10, 0) * scale(2, 2) takes (3, 0) to (16, 0); the other order gives (26, 0).
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  Affine inverse() const {
    const double det = a * d - b * c;
    // A flattened map, such as a scale of 0, has no inverse; the all-zero result avoids dividing
    // by zero and sends every point to (0, 0).
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is sent through the inverted linear part and negated: scale 2 with tx 10 inverts
    // to scale 0.5 with tx -5, so 16 goes back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  bool invertible() const { return a * d - b * c != 0; }

  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotateDegrees(double deg) {
    const double r = deg * M_PI / 180.0;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
  }
};

}  // namespace nt
