// The board points of an accepted move: the route's crossings and
// ProxyPoints in order, then the destination; a detective's own crossing in
// its route is not passed twice.
#include <gtest/gtest.h>

#include <vector>

#include "game/move_points.h"
#include "game/support/game_rig.h"

namespace nt::game::testing {
namespace {

// Ids start at 1 and the board arrays at 0, so crossing 100 is read from detective[99]. An id of 0
// would index -1, so only real crossings may be passed here.
Point crossing(const BoardData& b, int id) { return {double(b.detective[id - 1].x), double(b.detective[id - 1].y)}; }
Point jackSpot(const BoardData& b, int spot) { return {double(b.jack[spot - 1].x), double(b.jack[spot - 1].y)}; }

TEST(MovePoints, RouteThenDestination) {
  const BoardData& b = *realBoard();
  // at() throws on a board without ProxyPoints, so the test fails there instead of reading past
  // the end. The route step below keeps this element's address.
  const ProxyPoint& proxy = b.proxyPoints.at(0);
  struct Case {
    const char* what;
    Move move;
    std::vector<Point> points;
  };
  // Crossing steps carry an id and a null pointer; the ProxyPoint step carries id 0 and the
  // pointer, so its expected point comes from proxy itself.
  const Case cases[] = {
      {"Jack, a direct move: the spot alone", {Side::Jack, 7, {}}, {jackSpot(b, 7)}},
      {"Jack through crossing 3", {Side::Jack, 7, {RouteStep{3, nullptr}}}, {crossing(b, 3), jackSpot(b, 7)}},
      {"Jack through two crossings",
       {Side::Jack, 2, {RouteStep{4, nullptr}, RouteStep{5, nullptr}}},
       {crossing(b, 4), crossing(b, 5), jackSpot(b, 2)}},
      {"Jack through a ProxyPoint: its own position, then the spot",
       {Side::Jack, 28, {RouteStep{0, &proxy}}},
       {Point{double(proxy.x), double(proxy.y)}, jackSpot(b, 28)}},
      {"a detective's placement lists its own crossing: one point", {Side::Detective, 100, {RouteStep{100, nullptr}}},
       {crossing(b, 100)}},
      {"a detective passing one crossing",
       {Side::Detective, 99, {RouteStep{101, nullptr}}},
       {crossing(b, 101), crossing(b, 99)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto points = movePoints(b, c.move);
    // A wrong count ends the whole test here, since the loop indexes both lists by the size of
    // one.
    ASSERT_EQ(points.size(), c.points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_DOUBLE_EQ(points[i].x, c.points[i].x) << i;
      EXPECT_DOUBLE_EQ(points[i].y, c.points[i].y) << i;
    }
  }
}

}  // namespace
}  // namespace nt::game::testing
