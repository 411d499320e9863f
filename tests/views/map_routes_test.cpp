// The board points an accepted tap hands to the controller: seen in the
// path the marker travels and in the steps a detective's move is counted.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "views/map_support/map_world.h"

namespace nt::views::testing {
namespace {

double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Frame by frame, where the marker stands until every animation is over.
std::vector<Point> journeyOf(MapWorld& w, const views::Marker& marker) {
  std::vector<Point> path{{marker.x, marker.y}};
  for (int i = 0; i < 600 && (w.runtime->tweens().runningCount() || w.runtime->timers().pendingCount()); ++i) {
    w.frames(1);
    path.push_back({marker.x, marker.y});
  }
  return path;
}

// The marker went from its start through each waypoint in order, stopping
// on each, along straight legs and nowhere else.
void expectTravelled(const std::vector<Point>& path, std::vector<Point> corners) {
  corners.insert(corners.begin(), path.front());
  std::size_t reached = 1;
  for (const Point& p : path) {
    bool onALeg = false;
    for (std::size_t k = 1; k < corners.size(); ++k)
      onALeg = onALeg || distanceToSegment(p, corners[k - 1], corners[k]) < 1e-6;
    EXPECT_TRUE(onALeg) << "off the route at " << p.x << ", " << p.y;
    if (reached < corners.size() && std::hypot(p.x - corners[reached].x, p.y - corners[reached].y) < 1e-9)
      ++reached;
  }
  EXPECT_EQ(reached, corners.size()) << "waypoint " << reached << " never reached";
  EXPECT_DOUBLE_EQ(path.back().x, corners.back().x);
  EXPECT_DOUBLE_EQ(path.back().y, corners.back().y);
}

TEST(MapRoutes, JackTravelsThroughTheRoutesPointsToTheTappedSpot) {
  struct Case {
    const char* what;
    int from, to;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {"a ProxyPoint: its own position, then the spot", 5, 6, {{564, 240}, {610, 290}}},
      {"crossings 2 and 3, then the spot", 7, 8, {{800, 500}, {900, 500}, {950, 440}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MapWorld w;
    ASSERT_NO_FATAL_FAILURE(w.jackToMoveFrom(c.from));
    ASSERT_TRUE(w.tap(w.jackSpot(c.to)));
    expectTravelled(journeyOf(w, *w.jack), c.points);
    EXPECT_EQ(w.controller->jackPosition(), c.to);
  }
}

TEST(MapRoutes, DetectiveRouteLeavesOutTheDestinationsOwnId) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.jackToMoveFrom(7));
  // Placements list the crossing's own id: one point, the crossing, so each
  // placement counts one step on top of the three of entering play.
  for (int id = 1; id <= 5; ++id) EXPECT_EQ(w.controller->pieces().detective(id).moves, 4) << "detective " << id;

  w.endTurn();  // Jack passes, so the detectives move again with fresh counts
  w.controller->setActiveDetective(1);
  ASSERT_EQ(w.controller->pieces().detective(1).spot, 10);

  // One step to a linked crossing: the route is that crossing's id alone.
  ASSERT_TRUE(w.tap(w.crossing(11)));
  expectTravelled(journeyOf(w, w.detective(1)), {{400, 1200}});
  EXPECT_EQ(w.controller->pieces().detective(1).moves, 1);

  // Two steps: through crossing 12 to 13.
  ASSERT_TRUE(w.tap(w.crossing(13)));
  expectTravelled(journeyOf(w, w.detective(1)), {{500, 1200}, {600, 1200}});
  EXPECT_EQ(w.controller->pieces().detective(1).moves, 3);
}

}  // namespace
}  // namespace nt::views::testing
