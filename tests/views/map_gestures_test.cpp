// Pinch, pan and focus on the map: real touches through the recognisers on
// the frame-stepped clock, on a 480 x 320 screen (a 243-point viewport above
// the HUD's strip).
#include <gtest/gtest.h>

#include <cmath>

#include "views/map_support/map_world.h"

namespace nt::views::testing {
namespace {

constexpr double kW = 480, kH = 320, kViewport = kH - 77;

void placeMap(MapWorld& w, double x, double y) {
  w.map->x = x;
  w.map->y = y;
}

// A point on the board out of every spot's reach, where no marker takes taps.
Point bareBoard(const MapWorld& w) {
  for (double y = 20; y < kViewport; y += 7)
    for (double x = 20; x < kW; x += 7) {
      const DisplayObject* taker = w.firstTaker({x, y});
      const auto aim = w.map->aimOf({x, y});
      if ((!taker || taker == w.map.get()) && !aim.area && !aim.tied) return {x, y};
    }
  throw std::runtime_error("no bare board on the screen");
}

void drag(MapWorld& w, Point from, std::initializer_list<Point> through) {
  auto& in = w.runtime->input();
  in.touchDown(1, from.x, from.y);
  Point last = from;
  for (const Point& d : through) {
    last = {from.x + d.x, from.y + d.y};
    in.touchMove(1, last.x, last.y);
  }
  in.touchUp(1, last.x, last.y);
}

TEST(MapGestures, PanFollowsTheFingerAndStopsWithTheBoardsEdgesOnTheScreens) {
  MapWorld w;
  placeMap(w, -200, -200);
  const Point start = bareBoard(w);
  drag(w, start, {{-20, 12}, {-50, 30}});
  EXPECT_DOUBLE_EQ(w.map->x, -250);
  EXPECT_DOUBLE_EQ(w.map->y, -170);
  EXPECT_EQ(w.runtime->input().focus(), nullptr);  // given back at the end

  drag(w, bareBoard(w), {{40, 40}, {3000, 3000}});
  EXPECT_DOUBLE_EQ(w.map->x, 0);  // the board's top-left corner on the screen's
  EXPECT_DOUBLE_EQ(w.map->y, 0);

  drag(w, bareBoard(w), {{-40, -40}, {-9000, -9000}});
  const Bounds shown = w.map->contentBounds();
  EXPECT_NEAR(shown.xMax, kW, 1e-9);        // right edge on the screen's right edge
  EXPECT_NEAR(shown.yMax, kViewport, 1e-9);  // bottom edge on the viewport's, above the HUD
}

TEST(MapGestures, DragOfLessThanTenPointsMovesNothing) {
  MapWorld w;
  placeMap(w, -200, -200);
  drag(w, bareBoard(w), {{5, -5}, {9, -9}, {-9, 9}});
  EXPECT_DOUBLE_EQ(w.map->x, -200);
  EXPECT_DOUBLE_EQ(w.map->y, -200);
}

// Two fingers 100 points apart about a centre; the second one moves.
struct Pinch {
  MapWorld& w;
  Point first, second;

  Pinch(MapWorld& world, Point centre) : w(world), first{centre.x - 50, centre.y}, second{centre.x + 50, centre.y} {
    w.runtime->input().touchDown(1, first.x, first.y);
    w.runtime->input().touchDown(2, second.x, second.y);
  }
  Point centre() const { return {(first.x + second.x) / 2, (first.y + second.y) / 2}; }
  // Moves the second finger so the fingers are `scale` times as far apart as at first.
  void to(double scale) {
    second.x = first.x + 100 * scale;
    w.runtime->input().touchMove(2, second.x, second.y);
  }
  void up() {
    w.runtime->input().touchUp(2, second.x, second.y);
    w.runtime->input().touchUp(1, first.x, first.y);
  }
};

TEST(MapGestures, PinchOutOfBoundsChangesNothing) {
  // Allowed scales lie between about 0.22 (a screen wide) and 0.69 (four viewports high).
  for (double scale : {2.0, 0.3}) {
    SCOPED_TRACE(scale);
    MapWorld w;
    placeMap(w, -100, -100);
    Pinch pinch(w, {240, 120});
    pinch.to(1.06);  // begins at scale 1
    pinch.to(1.06 * scale);
    pinch.to(1.06 * scale * 1.01);
    EXPECT_DOUBLE_EQ(w.map->xScale, 0.5);
    pinch.up();
    EXPECT_DOUBLE_EQ(w.map->xScale, 0.5);
    EXPECT_DOUBLE_EQ(w.map->yScale, 0.5);
    EXPECT_DOUBLE_EQ(w.map->x, -100);
    EXPECT_DOUBLE_EQ(w.map->y, -100);
  }
}

TEST(MapGestures, PinchKeepsTheBoardPointUnderTheFingersAndStopsShortOfTheLimit) {
  MapWorld w;
  placeMap(w, -200, -200);
  Pinch pinch(w, {240, 120});
  // Begins at scale 1, nothing moves yet; later scales are measured from
  // the fingers' distance at that moment.
  const double begun = 1.08;
  pinch.to(begun);
  EXPECT_NEAR(w.map->xScale, 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(w.map->x, -200);
  EXPECT_EQ(w.runtime->input().focus(), w.map.get());
  for (double scale : {1.1, 1.2, 0.9, 0.8}) {
    SCOPED_TRACE(scale);
    // The board point that lies where the fingers' centre is about to be.
    const Point centreNext{(pinch.first.x + pinch.first.x + 100 * begun * scale) / 2, pinch.first.y};
    const Point boardPoint = w.map->contentToLocal(centreNext);
    pinch.to(begun * scale);
    EXPECT_NEAR(w.map->xScale, 0.5 * scale, 1e-12);
    const Point now = w.map->contentToLocal(pinch.centre());
    EXPECT_NEAR(now.x, boardPoint.x, 1e-9);
    EXPECT_NEAR(now.y, boardPoint.y, 1e-9);
  }
  pinch.to(begun * 1.3);  // 0.65 is allowed
  const Point before{w.map->x, w.map->y};
  pinch.to(begun * 1.6);  // 0.8 is not: nothing moves, nothing snaps to the limit
  EXPECT_NEAR(w.map->xScale, 0.65, 1e-12);
  EXPECT_DOUBLE_EQ(w.map->x, before.x);
  EXPECT_DOUBLE_EQ(w.map->y, before.y);
  pinch.up();
  EXPECT_NEAR(w.map->xScale, 0.65, 1e-12);
  EXPECT_EQ(w.runtime->input().focus(), nullptr);
}

TEST(MapGestures, FocusGlidesAtOneMillisecondPerPointAsFarAsTheClampAllows) {
  struct Case {
    const char* what;
    int spot;
    Point from, to;
    double ms;
    bool centred;
  };
  const Case cases[] = {
      // Spot 1 is near the top-left corner: the clamp stops the map there.
      {"near an edge", 1, {-300, -200}, {0, 0}, 300, false},
      // Spot 4 (1153, 812) at 0.5 comes to the middle of the whole screen.
      {"in the middle", 4, {-300, -200}, {-336.5, -246}, 46, true},
      {"already centred", 4, {-336.5, -246}, {-336.5, -246}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MapWorld w;
    ASSERT_NO_FATAL_FAILURE(w.chooseHideout(10));
    ASSERT_NO_FATAL_FAILURE(w.strike(c.spot));
    placeMap(w, c.from.x, c.from.y);

    const double asked = w.runtime->clock().now();
    w.controller->setFocus(game::Side::Jack);
    double arrived = -1;
    for (int i = 0; i < 60 && arrived < 0; ++i) {
      w.frames(1);
      if (w.map->x == c.to.x && w.map->y == c.to.y) arrived = w.runtime->clock().now() - asked;
    }
    ASSERT_GE(arrived, 0) << "never arrived";
    EXPECT_GE(arrived, c.ms);
    EXPECT_LT(arrived, c.ms + Clock::kFrameMs + 1e-9);
    w.settle();
    const Point foot = w.map->localToContent({w.jack->x, w.jack->y});
    const bool centred = std::abs(foot.x - kW / 2) < 1e-9 && std::abs(foot.y - kH / 2) < 1e-9;
    EXPECT_EQ(centred, c.centred) << foot.x << ", " << foot.y;
  }
}

}  // namespace
}  // namespace nt::views::testing
