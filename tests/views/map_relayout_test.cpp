// The map on a screen that changes size (a rotation, the browser's toolbars,
// a resized window): the board point in the middle of the screen stays in
// the middle, the zoom stays where the new screen allows it, and the board
// still covers the screen above the HUD's strip.
#include <gtest/gtest.h>

#include "views/map_support/map_world.h"

namespace nt::views::testing {
namespace {

constexpr double kStrip = 77;

Point boardPointAt(const MapWorld& w, Point screen) { return w.map->contentToLocal(screen); }

void expectCovers(const MapWorld& w, double width, double height) {
  const Bounds shown = w.map->contentBounds();
  EXPECT_LE(shown.xMin, 1e-9);
  EXPECT_LE(shown.yMin, 1e-9);
  EXPECT_GE(shown.xMax, width - 1e-9);
  EXPECT_GE(shown.yMax, height - kStrip - 1e-9);
}

TEST(MapRelayout, TheBoardPointInTheMiddleStaysThereAtTheSameZoomOrTheNearestAllowed) {
  struct Case {
    const char* what;
    double scale;         // before
    double toW, toH;      // the new screen
    double expectScale;   // after
  };
  // The board is 2095 x 1400: on the 480 x 320 screen zoom runs from 0.23
  // to 0.69, on 844 x 390 from 0.40 to 0.89, on 915 x 412 from 0.44, and on
  // 320 x 240 up to 0.47.
  const Case cases[] = {
      {"wider and taller, zoom kept", 0.6, 844, 390, 0.6},
      {"narrower, zoom kept", 0.6, 400, 320, 0.6},
      {"zoomed out too far for the new screen: the least zoom that covers it", 0.3, 915, 412, -1},
      {"zoomed in past four screens of the new one: the most it allows", 0.69, 320, 240, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapWorld w;
    w.map->xScale = w.map->yScale = c.scale;

    const Point p = w.map->gestures().clamp({-150, -100});
    w.map->x = p.x;
    w.map->y = p.y;
    const Point middle = boardPointAt(w, {240, 160});

    w.runtime->resize(c.toW, c.toH);
    w.map->relayout();

    auto& g = w.map->gestures();
    if (c.expectScale > 0) {
      EXPECT_DOUBLE_EQ(w.map->xScale, c.expectScale);
    } else {
      EXPECT_TRUE(g.scaleAllowed(w.map->xScale)) << w.map->xScale;
      const double nudge = c.expectScale == -1 ? 0.99 : 1.01;  // just beyond the limit it took
      EXPECT_FALSE(g.scaleAllowed(w.map->xScale * nudge)) << w.map->xScale;
    }
    EXPECT_DOUBLE_EQ(w.map->xScale, w.map->yScale);
    expectCovers(w, c.toW, c.toH);
    // In the middle again, unless the board's edge stops it there.
    const Point now = boardPointAt(w, {c.toW / 2, c.toH / 2});
    const Point unclamped{c.toW / 2 - middle.x * w.map->xScale, c.toH / 2 - middle.y * w.map->yScale};
    if (g.clamp(unclamped).x == unclamped.x) {
      EXPECT_NEAR(now.x, middle.x, 1e-6);
    }
    if (g.clamp(unclamped).y == unclamped.y) {
      EXPECT_NEAR(now.y, middle.y, 1e-6);
    }
  }
}

TEST(MapRelayout, AGlideUnderWayEndsWithItsMarkerInTheMiddleOfTheNewScreen) {
  MapWorld w;
  w.map->xScale = w.map->yScale = 0.8;
  auto& marker = w.detective(1);
  marker.x = 900;  // well inside the board, so no edge stops the map
  marker.y = 700;
  w.map->gestures().focusOn(marker);
  w.frames(3);  // part of the way

  w.runtime->resize(844, 390);
  w.map->relayout();
  w.settle();
  const Point foot = w.map->localToContent({marker.x, marker.y});
  EXPECT_NEAR(foot.x, 844 / 2.0, 1e-6);
  EXPECT_NEAR(foot.y, 390 / 2.0, 1e-6);
  expectCovers(w, 844, 390);
}

}  // namespace
}  // namespace nt::views::testing
