// The six pieces: their values at creation and what a tap on them does.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/runtime.h"
#include "views/markers.h"

namespace nt::views {
namespace {

struct MarkerWorld {
  Runtime runtime{RuntimeConfig{}};
  game::MarkerPtr jack = createMarkers::Jack(runtime);
  std::array<game::MarkerPtr, 5> detectives = createMarkers::Detectives(runtime);
  std::vector<nlohmann::json> raised;  // which piece raised its tap: "jack" or the detective's number
  Connections taps;
  int fellThrough = 0;

  MarkerWorld() {
    // What lies beneath the pieces on the board, and the board around them.
    auto under = make<Rect>(2000, 2000);
    under->anchorX = under->anchorY = 0;
    under->x = under->y = -500;
    under->addTapListener([this](const TapEvent&) {
      ++fellThrough;
      return true;
    });
    runtime.stage().insert(under);
    runtime.stage().insert(jack);
    for (auto& d : detectives) runtime.stage().insert(d);
    taps += jack->tapped.connect([this](const game::PieceTapped&) { raised.push_back("jack"); });
    for (int i = 1; i <= 5; ++i)
      taps += detectives[static_cast<std::size_t>(i - 1)]->tapped.connect(
          [this, i](const game::PieceTapped&) { raised.push_back(i); });
  }
  // In play somewhere on the board, shown.
  void show(game::Marker& m, double x, double y) {
    m.x = x;
    m.y = y;
    m.alpha = 1;
  }
  Point foot(const game::Marker& m) const { return m.parentToContent({m.x, m.y}); }
};

TEST(Markers, StartHiddenAndParkedLeftOfTheBoard) {
  MarkerWorld w;
  EXPECT_EQ(w.jack->name, "marker.jack");
  EXPECT_TRUE(w.jack->isJack());
  EXPECT_TRUE(w.jack->active);
  EXPECT_DOUBLE_EQ(w.jack->alpha, 0);
  EXPECT_DOUBLE_EQ(w.jack->x, -100);
  EXPECT_DOUBLE_EQ(w.jack->y, 70);
  const double ys[] = {128, 176, 224, 272, 320};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const auto& d = *w.detectives[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(d.name, "marker.detective" + std::to_string(i));
    EXPECT_EQ(d.id(), i);
    EXPECT_DOUBLE_EQ(d.alpha, 0);
    EXPECT_DOUBLE_EQ(d.x, -100);
    EXPECT_DOUBLE_EQ(d.y, ys[i - 1]);
  }
}

TEST(Markers, OnlyTheCircleAtTheFootTakesTaps) {
  MarkerWorld w;
  w.show(*w.jack, 300, 300);
  // The foot is where x, y puts it, rotation and all.
  const Point foot = w.foot(*w.jack);
  EXPECT_TRUE(w.runtime.input().tap(foot.x, foot.y));
  EXPECT_EQ(w.raised.size(), 1u);
  // 19 points off the foot is still on the circle; 40 above it is on the picture only.
  const double r = 25 * M_PI / 180;
  EXPECT_TRUE(w.runtime.input().tap(foot.x + 19 * std::cos(r), foot.y + 19 * std::sin(r)));
  EXPECT_EQ(w.raised.size(), 2u);
  EXPECT_TRUE(w.runtime.input().tap(foot.x + 40 * std::sin(r), foot.y - 40 * std::cos(r)));
  EXPECT_EQ(w.raised.size(), 2u);
  EXPECT_EQ(w.fellThrough, 1);
}

TEST(Markers, JackTakesTapsOnlyWhileActiveDetectivesAlways) {
  MarkerWorld w;
  w.show(*w.jack, 300, 300);
  for (int i = 1; i <= 5; ++i) w.show(*w.detectives[static_cast<std::size_t>(i - 1)], 300 + 100 * i, 300);

  w.jack->active = false;  // the detectives' turn
  const Point jackFoot = w.foot(*w.jack);
  EXPECT_TRUE(w.runtime.input().tap(jackFoot.x, jackFoot.y));
  EXPECT_EQ(w.fellThrough, 1);  // went on to what lies beneath
  EXPECT_TRUE(w.raised.empty());

  w.jack->active = true;
  w.runtime.input().tap(jackFoot.x, jackFoot.y);
  ASSERT_EQ(w.raised.size(), 1u);
  EXPECT_EQ(w.raised[0], "jack");
  EXPECT_EQ(w.fellThrough, 1);

  for (int i = 1; i <= 5; ++i) {
    const Point f = w.foot(*w.detectives[static_cast<std::size_t>(i - 1)]);
    w.runtime.input().tap(f.x, f.y);
    EXPECT_EQ(w.raised.back(), i);
  }
  EXPECT_EQ(w.raised.size(), 6u);
  EXPECT_EQ(w.fellThrough, 1);
}

}  // namespace
}  // namespace nt::views
