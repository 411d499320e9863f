// Touch input: taps through the display list, and pan/pinch recognition.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fw_support.h"

namespace {

using nt::GestureRecognizer;
using nt::GestureReport;
using nt::Group;
using nt::Rect;
using nt::TapEvent;
using nt::make;

class TapsTest : public ::testing::Test {
 protected:
  nt::testing::World world;
  nt::Runtime& rt = *world.runtime;
  std::vector<std::string> taps;

  // A 100 x 100 square from (0,0) whose listener logs and answers `consume`.
  std::shared_ptr<Rect> square(const std::string& name, Group& into, bool consume = true) {
    auto r = make<Rect>(100, 100);
    r->anchorX = r->anchorY = 0;
    r->name = name;
    r->addTapListener([this, name, consume](const TapEvent&) {
      taps.push_back(name);
      return consume;
    });
    into.insert(r);
    return r;
  }
  // A finger put down and lifted again, through the raw touch path.
  void touch(double x, double y, double upX, double upY) {
    rt.input().touchDown(1, x, y);
    rt.input().touchMove(1, (x + upX) / 2, (y + upY) / 2);
    rt.input().touchUp(1, upX, upY);
  }
};

TEST_F(TapsTest, TopmostFirstThenParentsAndConsumptionStops) {
  auto under = square("under", rt.stage());
  auto group = make<Group>();
  rt.stage().insert(group);
  group->addTapListener([this](const TapEvent&) {
    taps.push_back("group");
    return false;
  });
  auto top = square("top", *group, false);

  EXPECT_TRUE(rt.input().tap(50, 50));
  EXPECT_EQ(taps, (std::vector<std::string>{"top", "group", "under"}));

  taps.clear();
  auto cover = square("cover", rt.stage());
  EXPECT_TRUE(rt.input().tap(50, 50));
  EXPECT_EQ(taps, std::vector<std::string>{"cover"});

  taps.clear();
  EXPECT_FALSE(rt.input().tap(150, 50));  // nothing there
  EXPECT_TRUE(taps.empty());
}

TEST_F(TapsTest, InvisibleObjectsTakeTapsOnlyWhenHitTestable) {
  square("under", rt.stage());
  auto ghost = square("ghost", rt.stage());
  ghost->alpha = 0;
  rt.input().tap(50, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"under"});

  taps.clear();
  ghost->isHitTestable = true;
  rt.input().tap(50, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"ghost"});

  taps.clear();
  ghost->alpha = 1;
  ghost->isVisible = false;
  rt.input().tap(50, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"ghost"});
}

TEST_F(TapsTest, NothingInAHiddenGroupTakesTaps) {
  square("beneath", rt.stage());
  auto overlay = make<Group>();
  rt.stage().insert(overlay);
  square("shown", *overlay);
  auto area = square("area", *overlay);
  area->alpha = 0;
  area->isHitTestable = true;  // an invisible tap area, as overlays use

  rt.input().tap(50, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"area"});

  for (auto hide : {+[](Group& g) { g.alpha = 0; }, +[](Group& g) { g.isVisible = false; }}) {
    taps.clear();
    overlay->alpha = 1;
    overlay->isVisible = true;
    hide(*overlay);
    rt.input().tap(50, 50);
    EXPECT_EQ(taps, std::vector<std::string>{"beneath"});
  }
}

TEST_F(TapsTest, AnErrorInAHandlerEndsThatTapAndTheNextOneIsHandled) {
  square("beneath", rt.stage());
  auto faulty = square("faulty", rt.stage(), false);
  bool fail = true;
  faulty->addTapListener([&](const TapEvent&) -> bool {
    if (fail) throw std::runtime_error("tap failed");
    return true;
  });
  // The first listener logs and passes; the second throws.
  rt.input().tap(50, 50);
  EXPECT_EQ(world.errors, std::vector<std::string>{"tap failed"});
  EXPECT_EQ(taps, std::vector<std::string>{"faulty"});  // nothing beneath it

  fail = false;
  taps.clear();
  EXPECT_TRUE(rt.input().tap(50, 50));
  EXPECT_EQ(taps, std::vector<std::string>{"faulty"});
  EXPECT_EQ(world.errors.size(), 1u);
}

TEST_F(TapsTest, HandlersMayTearDownWhatLiesBeneath) {
  auto beneath = square("beneath", rt.stage());
  auto middle = make<Group>();
  rt.stage().insert(middle);
  square("middle", *middle);
  auto top = square("top", rt.stage(), false);
  top->addTapListener([&](const TapEvent&) {
    middle->removeSelf();  // off the stage, still alive: the test holds it
    beneath->removeSelf();
    beneath.reset();  // gone
    return false;
  });
  EXPECT_FALSE(rt.input().tap(50, 50));
  EXPECT_EQ(taps, std::vector<std::string>{"top"});
}

TEST_F(TapsTest, ATouchIsATapOnlyWithinTenPoints) {
  square("target", rt.stage());
  struct Case {
    double dx, dy;
    bool taps;
  };
  for (const Case c : {Case{0, 0, true}, Case{10, 0, true}, Case{-7, 10, true}, Case{10.5, 0, false},
                       Case{0, -11, false}}) {
    taps.clear();
    touch(50, 50, 50 + c.dx, 50 + c.dy);
    EXPECT_EQ(taps.size(), c.taps ? 1u : 0u) << c.dx << "," << c.dy;
  }
  // Away and back again is no tap either.
  taps.clear();
  rt.input().touchDown(1, 50, 50);
  rt.input().touchMove(1, 75, 50);
  rt.input().touchUp(1, 50, 50);
  EXPECT_TRUE(taps.empty());
}

TEST_F(TapsTest, TouchesAreDroppedWhileTheBusyIndicatorShows) {
  square("target", rt.stage());
  rt.busy().show();
  touch(50, 50, 50, 50);
  EXPECT_TRUE(taps.empty());
  // A touch that went down before the indicator showed is dropped too.
  rt.busy().hide();
  rt.input().touchDown(1, 50, 50);
  rt.busy().show();
  rt.input().touchUp(1, 50, 50);
  EXPECT_TRUE(taps.empty());
  rt.busy().hide();
  touch(50, 50, 50, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"target"});
}

TEST_F(TapsTest, WorkThatOffersToFinishOnATapTakesOneTapAnywhereAndNothingBeneathGetsIt) {
  square("target", rt.stage());
  rt.busy().show();
  rt.busy().setCaption("Resuming: step 2 of 9");
  int finished = 0;
  rt.busy().onTap([&] { ++finished; });
  EXPECT_TRUE(rt.busy().takesTaps());
  touch(50, 50, 50, 50);  // on the square under the indicator
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(taps.empty()) << "the indicator took the tap";
  touch(300, 200, 300, 200);
  EXPECT_EQ(finished, 1) << "the offer is taken once";
  EXPECT_FALSE(rt.busy().takesTaps());
  EXPECT_TRUE(taps.empty()) << "and touches are held back again";

  // Hiding forgets both the caption and an offer not taken.
  rt.busy().onTap([&] { ++finished; });
  rt.busy().hide();
  EXPECT_EQ(rt.busy().caption(), "");
  rt.busy().show();
  touch(50, 50, 50, 50);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(taps.empty());
}

// ---- gestures
// ---- gestures

class GesturesTest : public ::testing::Test {
 protected:
  std::vector<GestureReport> reports;
  GestureRecognizer rec{[this](const GestureReport& r) { reports.push_back(r); }};
  std::vector<std::string> phases() const {
    std::vector<std::string> out;
    for (const auto& r : reports) out.push_back(r.id + ":" + r.phase);
    return out;
  }
};

TEST_F(GesturesTest, PanBeginsPastTenPointsOnAnAxis) {
  rec.down(1, {100, 100});
  rec.move(1, {110, 90});   // exactly 10 on each axis
  rec.move(1, {107, 107});  // 9.9 points of distance, under 10 on each axis
  EXPECT_TRUE(reports.empty());
  rec.move(1, {111, 100});
  ASSERT_EQ(phases(), std::vector<std::string>{"pan:began"});
  rec.move(1, {140, 130});
  rec.up(1, {150, 135});
  ASSERT_EQ(phases(), (std::vector<std::string>{"pan:began", "pan:changed", "pan:ended"}));
  for (const auto& r : reports) {
    EXPECT_EQ(r.xStart, 100);
    EXPECT_EQ(r.yStart, 100);
  }
  EXPECT_EQ(reports[1].x, 140);
  EXPECT_EQ(reports[1].y, 130);
}

TEST_F(GesturesTest, PinchBeginsPastFivePointsAndScalesByDistance) {
  rec.down(1, {100, 100});
  rec.down(2, {200, 100});  // 100 apart
  rec.move(1, {100, 111});  // past 10 points, but two fingers never pan
  rec.move(1, {100, 100});
  rec.move(2, {205, 100});  // changed by exactly 5
  EXPECT_TRUE(reports.empty());
  rec.move(2, {206, 100});
  rec.move(2, {250, 100});
  rec.up(2, {250, 100});  // a lifted finger ends the pinch
  rec.move(1, {160, 160});  // and the finger left does not pan
  ASSERT_EQ(phases(), (std::vector<std::string>{"pinch:began", "pinch:changed", "pinch:ended"}));
  EXPECT_EQ(reports[0].scale, 1) << "a pinch begins at scale 1";
  EXPECT_NEAR(reports[1].scale, 150.0 / 106.0, 1e-12) << "measured from the distance at the start";
  EXPECT_EQ(reports[1].x, 175);  // the centre of the two touches
  EXPECT_EQ(reports[1].y, 100);
  rec.up(1, {160, 160});
  EXPECT_FALSE(rec.active());
}

TEST_F(GesturesTest, AThirdFingerDuringAPinchChangesNothing) {
  rec.down(1, {100, 100});
  rec.down(2, {200, 100});
  rec.move(2, {210, 100});  // begins at 110 apart
  rec.move(2, {320, 100});  // twice as far
  rec.down(3, {400, 300});  // a third finger lands
  rec.move(3, {10, 10});    // and wanders: no report
  ASSERT_EQ(phases(), (std::vector<std::string>{"pinch:began", "pinch:changed"}));
  rec.move(2, {430, 100});  // the pinch goes on, measured on its own two
  ASSERT_EQ(phases().back(), "pinch:changed");
  EXPECT_NEAR(reports.back().scale, 330.0 / 110.0, 1e-12);
  EXPECT_EQ(reports.back().x, 265);  // the centre of the pinch's fingers
  rec.up(3, {10, 10});  // the third finger lifting ends nothing
  EXPECT_EQ(reports.size(), 3u);
  rec.up(2, {430, 100});
  ASSERT_EQ(phases().back(), "pinch:ended");
  EXPECT_NEAR(reports.back().scale, 330.0 / 110.0, 1e-12) << "the zoom stays where the fingers left it";
  rec.up(1, {100, 100});
  EXPECT_FALSE(rec.active());
}

TEST_F(GesturesTest, ASecondFingerEndsAPanAndNothingReportsUntilAllLift) {
  rec.down(1, {100, 100});
  rec.move(1, {130, 100});
  rec.down(2, {300, 100});
  ASSERT_EQ(phases(), (std::vector<std::string>{"pan:began", "pan:ended"}));
  rec.move(2, {400, 100});  // a pinch's worth of change
  rec.move(1, {50, 100});
  rec.up(2, {400, 100});
  rec.move(1, {0, 0});
  rec.up(1, {0, 0});
  EXPECT_EQ(reports.size(), 2u);

  // All lifted: a new pan can begin.
  rec.down(3, {10, 10});
  rec.move(3, {10, 30});
  EXPECT_EQ(phases().back(), "pan:began");
}

// Gestures attached through Input, as the map view uses them.
class InputGesturesTest : public TapsTest {
 protected:
  std::vector<std::string> seen;
  std::shared_ptr<Rect> pad = square("pad", rt.stage());
  void attach(const std::shared_ptr<Rect>& target, std::function<void(const GestureReport&)> also = {}) {
    rt.input().attachGestures(target, [this, also](const GestureReport& r) {
      seen.push_back(r.id + ":" + r.phase);
      if (also) also(r);
    });
  }
};

TEST_F(InputGesturesTest, APanIsNoTapAndAShortTouchIs) {
  attach(pad);
  rt.input().touchDown(1, 50, 50);
  rt.input().touchMove(1, 65, 50);
  rt.input().touchMove(1, 80, 50);
  rt.input().touchUp(1, 80, 50);
  EXPECT_EQ(seen, (std::vector<std::string>{"pan:began", "pan:changed", "pan:ended"}));
  EXPECT_TRUE(taps.empty());
  touch(50, 50, 55, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"pad"});
}

TEST_F(InputGesturesTest, TouchFocusSendsEveryTouchToTheObject) {
  attach(pad);
  auto other = square("other", rt.stage());
  other->x = 200;
  rt.input().setFocus(pad.get());
  EXPECT_EQ(rt.input().focus(), pad.get());
  rt.input().touchDown(1, 250, 50);  // on the other square
  rt.input().touchMove(1, 250, 90);
  rt.input().touchUp(1, 250, 90);
  EXPECT_EQ(seen, (std::vector<std::string>{"pan:began", "pan:ended"}));
  rt.input().setFocus(nullptr);
  seen.clear();
  touch(250, 50, 250, 90);
  EXPECT_TRUE(seen.empty());
}

TEST_F(InputGesturesTest, AFingerRestingOnTheObjectLeavesTapsElsewhereAlone) {
  attach(pad);
  auto button = square("button", rt.stage());
  button->x = 200;
  rt.input().touchDown(7, 50, 50);  // resting on the pad, not moving
  rt.input().touchDown(8, 250, 50);
  rt.input().touchUp(8, 250, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"button"});
  // A second finger on the pad itself still makes a pinch with the first.
  rt.input().touchDown(2, 90, 50);
  rt.input().touchMove(2, 99, 50);
  EXPECT_EQ(seen, std::vector<std::string>{"pinch:began"});
  rt.input().touchUp(2, 99, 50);
  rt.input().touchUp(7, 50, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"button"}) << "the pinch's fingers tap nothing";

  // And a second finger that lands beside the pad, on the button, still
  // pinches with the first once they move apart, and taps nothing.
  seen.clear();
  rt.input().touchDown(7, 50, 50);
  rt.input().touchDown(8, 250, 50);
  rt.input().touchMove(8, 270, 50);
  EXPECT_EQ(seen, std::vector<std::string>{"pinch:began"});
  rt.input().touchUp(8, 270, 50);
  rt.input().touchUp(7, 50, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"button"});
}

TEST_F(InputGesturesTest, FocusDoesNotOutliveItsObject) {
  auto doomed = square("doomed", rt.stage());
  attach(doomed);
  rt.input().setFocus(doomed.get());
  doomed->removeSelf();
  doomed.reset();
  EXPECT_EQ(rt.input().focus(), nullptr);
  touch(50, 50, 50, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"pad"});
}

TEST_F(InputGesturesTest, AnErrorInTheFinalReportLeavesInputWorking) {
  attach(pad, [](const GestureReport& r) {
    if (r.phase == "ended") throw std::runtime_error("gesture failed");
  });
  touch(50, 50, 90, 50);
  EXPECT_EQ(world.errors, std::vector<std::string>{"gesture failed"});
  // The recognizer has let the touch go: the next touch is a tap again.
  touch(50, 50, 50, 50);
  EXPECT_EQ(taps, std::vector<std::string>{"pad"});
  seen.clear();
  touch(50, 50, 50, 80);
  EXPECT_EQ(seen.front(), "pan:began");
}

TEST_F(InputGesturesTest, ATouchOnAnObjectThatIsGoneReportsNoMore) {
  auto doomed = square("doomed", rt.stage());
  attach(doomed);
  rt.input().touchDown(1, 50, 50);
  rt.input().touchMove(1, 50, 80);
  ASSERT_EQ(seen, std::vector<std::string>{"pan:began"});
  doomed->removeSelf();
  doomed.reset();
  rt.input().touchDown(2, 300, 300);  // elsewhere, while the first finger stays
  rt.input().touchMove(1, 50, 120);
  rt.input().touchUp(1, 50, 120);
  rt.input().touchUp(2, 300, 300);
  EXPECT_EQ(seen, std::vector<std::string>{"pan:began"});
  touch(50, 50, 50, 50);  // and taps go on
  EXPECT_EQ(taps, std::vector<std::string>{"pad"});
}

// A view that lets go of its gestures when it goes, as the map view does.
struct Forgetful : Rect {
  nt::Input& input;
  explicit Forgetful(nt::Input& in) : Rect(100, 100), input(in) { anchorX = anchorY = 0; }
  ~Forgetful() override { input.forget(this); }
};

TEST_F(InputGesturesTest, AHandlerMayDestroyItsOwnObject) {
  std::shared_ptr<Rect> doomed = make<Forgetful>(rt.input());
  rt.stage().insert(doomed);
  std::weak_ptr<Rect> weak = doomed;
  attach(doomed, [&](const GestureReport& r) {
    if (r.phase == "began") {
      doomed->removeSelf();
      doomed.reset();
    }
  });
  rt.input().touchDown(1, 50, 50);
  rt.input().touchMove(1, 50, 80);
  rt.input().touchMove(1, 50, 90);
  rt.input().touchUp(1, 50, 90);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(seen, std::vector<std::string>{"pan:began"});
}

TEST_F(InputGesturesTest, WhileTheBusyIndicatorTakesTapsNoGestureMovesAndOnlyItsVeilIsTapped) {
  attach(pad);
  // A finger already on the pad when the work offers its tap.
  rt.input().touchDown(3, 50, 50);
  rt.busy().show();
  int finished = 0;
  rt.busy().onTap([&] { ++finished; });
  rt.input().touchMove(3, 50, 80);
  rt.input().touchMove(3, 50, 95);
  rt.input().touchUp(3, 50, 95);
  // A pan and a pinch on the pad, under the indicator.
  rt.input().touchDown(1, 50, 50);
  rt.input().touchMove(1, 80, 50);
  rt.input().touchMove(1, 95, 50);
  rt.input().touchUp(1, 95, 50);
  rt.input().touchDown(1, 30, 50);
  rt.input().touchDown(2, 70, 50);
  rt.input().touchMove(1, 5, 50);
  rt.input().touchMove(2, 95, 50);
  rt.input().touchUp(1, 5, 50);
  rt.input().touchUp(2, 95, 50);
  EXPECT_TRUE(seen.empty()) << seen.front();
  EXPECT_EQ(finished, 0) << "moved fingers make no tap";
  // Something put over the veil later takes no tap either: the veil does.
  square("above", rt.stage());
  touch(50, 50, 50, 50);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(taps.empty());
  EXPECT_TRUE(seen.empty());
}

}  // namespace

namespace {

// Presses: down when a finger lands, up when it lifts where it stayed,
// cancelled when it slides off, is cancelled or joins a gesture.
class PressTest : public ::testing::Test {
 protected:
  nt::testing::World world;
  nt::Runtime& rt = *world.runtime;
  std::vector<std::string> log;

  std::shared_ptr<Rect> presser(const std::string& name, nt::Group& into) {
    auto r = make<Rect>(100, 100);
    r->anchorX = r->anchorY = 0;
    r->name = name;
    r->addPressListener([this, name](const nt::PressEvent& e) {
      const char* phase = e.phase == nt::PressEvent::Phase::Down ? "down"
                          : e.phase == nt::PressEvent::Phase::Up ? "up"
                                                                 : "cancelled";
      log.push_back(name + " " + phase);
    });
    into.insert(r);
    return r;
  }
};

TEST_F(PressTest, AStillFingerPressesTheTopmostPresserAndLiftsThere) {
  presser("below", rt.stage());
  presser("above", rt.stage());
  rt.input().touchDown(1, 50, 50);
  rt.input().touchMove(1, 55, 52);  // within the slop
  rt.input().touchUp(1, 55, 52);
  EXPECT_EQ(log, (std::vector<std::string>{"above down", "above up"}));
}

TEST_F(PressTest, SlidingAwayOrCancellingEndsThePressOnceAsCancelled) {
  presser("button", rt.stage());
  rt.input().touchDown(1, 50, 50);
  rt.input().touchMove(1, 80, 50);
  rt.input().touchMove(1, 50, 50);  // back again: the press is over all the same
  rt.input().touchUp(1, 50, 50);
  rt.input().touchDown(2, 50, 50);
  rt.input().touchCancel(2);
  EXPECT_EQ(log, (std::vector<std::string>{"button down", "button cancelled", "button down", "button cancelled"}));
}

TEST_F(PressTest, AFingerTakenIntoAPinchIsNoLongerAPress) {
  auto g = make<Group>();
  rt.stage().insert(g);
  presser("button", *g);
  std::vector<std::string> gestures;
  rt.input().attachGestures(g, [&](const GestureReport& r) { gestures.push_back(r.id + " " + r.phase); });
  rt.input().touchDown(1, 40, 50);
  rt.input().touchDown(2, 60, 50);
  rt.input().touchMove(1, 38, 50);  // the fingers part by 4, then 12: a pinch
  rt.input().touchMove(2, 70, 50);
  ASSERT_FALSE(gestures.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"button down", "button down", "button cancelled", "button cancelled"}));
}

TEST_F(PressTest, AHiddenPresserAndABlockedInputPressNothing) {
  auto r = presser("button", rt.stage());
  r->isVisible = false;
  rt.input().touchDown(1, 50, 50);
  rt.input().touchUp(1, 50, 50);
  r->isVisible = true;
  rt.input().setBlocker([] { return true; });
  rt.input().touchDown(2, 50, 50);
  rt.input().touchUp(2, 50, 50);
  EXPECT_TRUE(log.empty());
}

}  // namespace
