// Every control of the HUD and the movement sheet takes taps over at least
// a fingertip (44 x 44 points) at each screen size of the device table:
// measured by offering probes around each control's centre and seeing which
// object would take them, as Input routes a tap.
#include <gtest/gtest.h>

#include <iostream>

#include "settings/style.h"
#include "views/hud_support/hud_world.h"

namespace nt::views::testing {
namespace {

// The first object under a point that takes taps, as Input offers a tap.
const DisplayObject* taker(Runtime& rt, Point p) {
  for (DisplayObject* leaf : rt.input().hitLeaves(p))
    for (DisplayObject* o = leaf; o; o = o->parent())
      if (o->takesTaps()) return o;
  return nullptr;
}

// The object that takes the taps at its own centre, and how far its tap area
// reaches across and down through that centre.
struct Reach {
  double across = 0, down = 0;
};
Reach reachOf(Runtime& rt, const DisplayObject& control, Point centre) {
  const DisplayObject* owner = taker(rt, centre);
  const double w = rt.build().width, h = rt.build().height;
  auto extent = [&](double dx, double dy) {
    double d = 0;
    for (;; d += 0.5) {
      const Point p{centre.x + (d + 0.5) * dx, centre.y + (d + 0.5) * dy};
      if (p.x < 0 || p.y < 0 || p.x > w || p.y > h || taker(rt, p) != owner) break;  // off screen counts for nothing
    }
    return d;
  };
  EXPECT_TRUE(owner == &control || (owner && owner->parent() == &control)) << control.name << " is covered";
  return {extent(-1, 0) + extent(1, 0), extent(0, -1) + extent(0, 1)};
}

Point centreOf(const DisplayObject& o) {
  const Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

TEST(TapTargets, EveryHudAndSheetControlTakesAFingertip) {
  struct Size {
    const char* device;
    double width, height;  // content units, a point or more each
  };
  const Size sizes[] = {{"844 x 390 @3", 844, 390}, {"915 x 412 @2.625", 800, 360}, {"740 x 360 @3", 740, 360},
                        {"1180 x 820 @2 (tablet)", 590, 410}, {"667 x 375 @2", 667, 375}};
  const double tip = settings::style::kFingertip;
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.device);
    for (bool replay : {false, true}) {
      HudWorld world({.replay = replay, .width = size.width, .height = size.height});
      if (replay) world.hud->replayMode(true);
      else world.startFirstNight();
      world.controller->toggleMovementSheet();
      world.send(game::EnableReplay{true});
      world.stepMs(300);
      const std::vector<std::string> sheetButtons = {"sheet.quitToMenu.area", "sheet.beginReplay.area"};
      for (const auto& name : sheetButtons) {
        const DisplayObject& area = world.find(name);
        if (!world.runtime->input().takesPart(area)) continue;
        const Reach r = reachOf(*world.runtime, area, centreOf(area));
        std::cout << size.device << (replay ? " replay " : " ") << name << ": " << r.across << " x " << r.down
                  << "\n";
        EXPECT_GE(r.across, tip) << name;
        EXPECT_GE(r.down, tip) << name;
      }
      world.controller->toggleMovementSheet();
      world.stepMs(300);
      auto measure = [&](const std::vector<std::string>& controls, const char* moment) {
        for (const auto& name : controls) {
          const DisplayObject& control = world.find(name);
          // The sheet's area reaches below the screen: only its part on screen counts.
          Point centre = centreOf(control);
          if (name == "hud.sheet") centre.y = size.height - tip / 2;
          const Reach r = reachOf(*world.runtime, control, centre);
          std::cout << size.device << moment << name << ": " << r.across << " x " << r.down << "\n";
          EXPECT_GE(r.across, tip) << name << moment;
          EXPECT_GE(r.down, tip) << name << moment;
        }
      };
      if (replay) {
        measure({"hud.back", "hud.play", "hud.forward", "hud.rewind", "hud.sheet"}, " replay ");
        continue;
      }
      measure({"hud.back", "hud.nextTurn", "hud.undo", "hud.quit", "hud.carriage", "hud.alley", "hud.sheet",
               "hud.jack"},
              " ");
      // The detectives' row, raised side by side, before and after one of
      // them (a middle one, with a neighbour each side) rises above the rest.
      const std::vector<std::string> row = {"hud.detective1", "hud.detective2", "hud.detective3", "hud.detective4",
                                            "hud.detective5"};
      world.send(game::ToggleCurrentPlayer{false});
      world.stepMs(300);
      measure(row, " detectives' turn ");
      world.send(game::ToggleDetective{3});
      world.stepMs(300);
      measure(row, " detective 3 chosen ");
    }
  }
}

}  // namespace
}  // namespace nt::views::testing
