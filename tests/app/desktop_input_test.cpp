#include <gtest/gtest.h>

#include <vector>

#include "backend/desktop_input.h"
#include "framework/runtime.h"

namespace {

// A stage with one tappable square and a pan/pinch surface behind it.
struct DesktopFixture : ::testing::Test {
  nt::Runtime rt{nt::RuntimeConfig{}};
  nt::backend::DesktopInput desktop{rt.input()};
  std::vector<nt::GestureReport> reports;
  int taps = 0;

  void SetUp() override {
    auto surface = nt::make<nt::Rect>(400, 300);
    surface->anchorX = surface->anchorY = 0;
    rt.stage().insert(surface);
    rt.input().attachGestures(surface, [this](const nt::GestureReport& r) { reports.push_back(r); });
    surface->addTapListener([this](const nt::TapEvent&) {
      ++taps;
      return true;
    });
  }
  bool saw(const std::string& id, const std::string& phase) const {
    for (const auto& r : reports)
      if (r.id == id && r.phase == phase) return true;
    return false;
  }
};

}  // namespace

TEST_F(DesktopFixture, AClickIsATapAndADragPans) {
  desktop.mouseDown(50, 50, false);
  desktop.mouseUp(51, 50);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(reports.empty());

  desktop.mouseDown(50, 50, false);
  desktop.mouseMove(80, 60);
  desktop.mouseUp(80, 60);
  EXPECT_EQ(taps, 1) << "a drag is no tap";
  EXPECT_TRUE(saw("pan", "began"));
  EXPECT_TRUE(saw("pan", "ended"));
}

TEST_F(DesktopFixture, CtrlDragPinchesAboutThePointer) {
  desktop.mouseDown(200, 150, true);
  desktop.mouseMove(200, 130);  // up by 20: fingers spread by 20 each side
  ASSERT_TRUE(saw("pinch", "began"));
  const auto& last = reports.back();
  EXPECT_NEAR(last.x, 200, 1e-9);
  EXPECT_NEAR(last.y, 150, 1e-9);
  EXPECT_NEAR(last.scale, (2 * (40.0 + 20)) / 80.0, 1e-9);
  desktop.mouseUp(200, 130);
  EXPECT_TRUE(saw("pinch", "ended"));
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(desktop.pinching());
}

TEST_F(DesktopFixture, TheWheelPinchesAndEndsWhenQuiet) {
  desktop.wheel(100, 100, 1, 0);
  desktop.wheel(100, 100, 1, 16);
  ASSERT_TRUE(saw("pinch", "began"));
  EXPECT_GT(reports.back().scale, 1.0);
  desktop.tick(100);
  EXPECT_TRUE(desktop.pinching()) << "still inside the quiet time";
  desktop.tick(16 + nt::backend::DesktopInput::kWheelIdleMs);
  EXPECT_FALSE(desktop.pinching());
  EXPECT_TRUE(saw("pinch", "ended"));

  reports.clear();
  desktop.wheel(100, 100, -2, 1000);  // zoom out
  desktop.wheel(100, 100, -2, 1010);
  ASSERT_FALSE(reports.empty());
  EXPECT_LT(reports.back().scale, 1.0);
}

TEST_F(DesktopFixture, TwoRealFingersPinch) {
  desktop.fingerDown(1, 100, 100);
  desktop.fingerDown(2, 200, 100);
  desktop.fingerMove(2, 240, 100);
  EXPECT_TRUE(saw("pinch", "began"));
  desktop.fingerUp(2, 240, 100);
  desktop.fingerUp(1, 100, 100);
  EXPECT_TRUE(saw("pinch", "ended"));
  EXPECT_EQ(taps, 0);
}
