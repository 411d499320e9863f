/*
 * Fits a screen's pixels to content units and picks the image suffix from the resulting density.
 */
#include "settings/content_area.h"

#include <algorithm>

namespace nt::settings {

std::string imageSuffixFor(double pixelsPerUnit) {
  if (pixelsPerUnit >= 2.1) return "@4x";
  if (pixelsPerUnit >= 1.1) return "@2x";
  return "";
}

ContentArea computeContentArea(double w, double h) {
  ContentArea area;
  area.step = 1;
  area.width = w;
  area.height = h;
  for (double k : {1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0}) {
    if (w / k < kBaseShort || h / k < kBaseLong) break;
    area.step = k;
    area.width = w / k;
    area.height = h / k;
  }
  // Below step 2 the area is rescaled until one side meets the base and the other is no shorter:
  // 600 x 1000 stops at step 1.5, then becomes 320 x 533.3 at 1.875 pixels per unit, while `step`
  // stays 1.5.
  if (area.step < 2) {
    const double f = std::max(kBaseShort / w, kBaseLong / h);
    area.width = w * f;
    area.height = h * f;
  }
  area.pixelsPerUnit = w / area.width;
  area.imageSuffix = imageSuffixFor(area.pixelsPerUnit);
  return area;
}

HeldContent contentAsHeld(double across, double down) {
  const auto area = computeContentArea(std::min(across, down), std::max(across, down));
  return across > down ? HeldContent{area.height, area.width} : HeldContent{area.width, area.height};
}

}  // namespace nt::settings
