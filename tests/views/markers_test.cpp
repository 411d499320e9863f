// The six pieces as they are made (their taps go to the controller: map_taps_test).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/runtime.h"
#include "views/markers.h"

namespace nt::views {
namespace {

// The runtime is declared first because members are constructed in order of declaration and
// destroyed in reverse: both factories need it already built, and it outlives the pieces made from
// it.
struct MarkerWorld {
  Runtime runtime{RuntimeConfig{}};
  views::MarkerPtr jack = createMarkers::Jack(runtime);
  std::array<views::MarkerPtr, 5> detectives = createMarkers::Detectives(runtime);
};

TEST(Markers, StartHiddenAndParkedLeftOfTheBoard) {
  MarkerWorld w;
  EXPECT_EQ(w.jack->name, "marker.jack");
  EXPECT_TRUE(w.jack->isJack());
  EXPECT_DOUBLE_EQ(w.jack->alpha, 0);
  EXPECT_DOUBLE_EQ(w.jack->x, -100);
  EXPECT_DOUBLE_EQ(w.jack->y, 70);
  // The detectives wait 48 units apart below Jack's 70, so detective 3 stands at 128 + 2 * 48 =
  // 224. Ids count from 1 and the array from 0.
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

}  // namespace
}  // namespace nt::views
