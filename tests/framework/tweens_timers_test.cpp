// Tweens, the wiggle and timers on the frame-stepped virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fw_support.h"
#include "framework/wiggle.h"

namespace {

using nt::Clock;
using nt::DisplayObject;
using nt::Rect;
using nt::TweenOptions;
using nt::TweenTo;
using nt::make;
namespace easing = nt::easing;

// Drives tweens and timers one frame of about 16.7 ms at a time, so every timing below can be
// worked out exactly. In a frame the due timers fire first and then the tweens step; whatever is
// made during that frame waits for the next. The fixture owns box because a tween does not keep
// its target alive. Exceptions from callbacks end up in world.errors. The timer tests reuse this
// fixture and record the order of firing.
class TweensTest : public ::testing::Test {
 protected:
  nt::testing::World world;
  nt::Runtime& rt = *world.runtime;
  std::shared_ptr<Rect> box = make<Rect>(10, 10);
};

TEST_F(TweensTest, ValueChangesOnlyFromTheNextFrame) {
  rt.step();
  rt.tweens().to(box, TweenTo{.alpha = 0.0}, {.time = 80});
  EXPECT_EQ(box->alpha, 1);  // same frame: the old value
  rt.step();
  // One frame is about 16.7 of the 80 ms, so alpha must lie strictly between its start and its
  // end.
  EXPECT_LT(box->alpha, 1);
  EXPECT_GT(box->alpha, 0);
}

TEST_F(TweensTest, TweensMadeInACallbackWaitForTheNextFrame) {
  auto other = make<Rect>(10, 10);
  // A tween of zero length finishes in its first step, so its callback creates the second one
  // while the tweens are being stepped.
  rt.tweens().to(box, TweenTo{.x = 10.0}, {.time = 0, .onComplete = [&] {
                   rt.tweens().to(other, TweenTo{.x = 50.0}, {.time = 0});
                 }});
  rt.step();
  EXPECT_EQ(box->x, 10);
  EXPECT_EQ(other->x, 0);
  rt.step();
  EXPECT_EQ(other->x, 50);
}

TEST_F(TweensTest, TweensMadeInATimerWaitForTheNextFrame) {
  // Timers fire before the frame's tweens step: a tween a timer makes must
  // still leave its target alone until the next frame.
  rt.timers().after(0, [&] { rt.tweens().to(box, TweenTo{.x = 50.0}, {.time = 0}); });
  rt.step();
  EXPECT_EQ(box->x, 0) << "moved in the frame its timer fired";
  rt.step();
  EXPECT_EQ(box->x, 50);
}

TEST_F(TweensTest, LandsExactlyOnTheEndValues) {
  struct Case {
    nt::Easing curve;
    double time;
  };
  // 77 ms is not a whole number of frames, so the last step overshoots. outExpo only reaches 1 -
  // 2^-10 at full time, so the end value has to be set outright.
  for (const Case c : {Case{easing::linear, 100}, Case{easing::outExpo, 100}, Case{easing::linear, 77},
                       Case{easing::outExpo, 1000}}) {
    auto o = make<Rect>(10, 10);
    o->x = 0.1;
    o->rotation = 3;
    int done = 0;
    rt.tweens().to(o, TweenTo{.x = 0.7, .y = -123.456, .rotation = -2.0, .alpha = 0.3},
                   {.time = c.time, .easing = c.curve, .onComplete = [&] { ++done; }});
    world.run(c.time + 40);
    // Compared exactly, not with a tolerance: adding the difference to the start could leave a
    // rounding error.
    EXPECT_EQ(o->x, 0.7);
    EXPECT_EQ(o->y, -123.456);
    EXPECT_EQ(o->rotation, -2.0);
    EXPECT_EQ(o->alpha, 0.3);
    EXPECT_EQ(done, 1);
  }
  EXPECT_EQ(rt.tweens().runningCount(), 0u);
}

TEST_F(TweensTest, OutExpoFollowsItsCurve) {
  rt.tweens().to(box, TweenTo{.x = 100.0}, {.time = 100, .easing = easing::outExpo});
  world.steps(3);  // 50 ms of 100
  // Halfway through, the curve gives 1 - 2^-5 = 0.96875, so x is 96.875.
  EXPECT_NEAR(box->x, 100 * (1 - std::pow(2.0, -5.0)), 1e-6);
}

TEST_F(TweensTest, DelayHoldsTheStartValueUntilTheTweenBegins) {
  box->x = 0;
  rt.tweens().to(box, TweenTo{.x = 100.0}, {.time = 100, .delay = 50});
  world.run(30);
  EXPECT_EQ(box->x, 0);
  box->x = 60;  // moved meanwhile: the tween starts from where it is when it begins
  world.steps(2);  // begins at 50 ms, then one frame of its 100
  // 60 + 40 * 0.1667 is about 66.7. Had the start been read when the tween was made, x would be
  // about 16.7.
  EXPECT_NEAR(box->x, 60 + 40 * Clock::kFrameMs / 100, 1e-9);
  world.run(200);
  EXPECT_EQ(box->x, 100);
}

TEST_F(TweensTest, CancelStopsWithoutCallback) {
  int done = 0;
  const auto id = rt.tweens().to(box, TweenTo{.x = 100.0}, {.time = 100, .onComplete = [&] { ++done; }});
  world.steps(2);
  const double at = box->x;
  // The id is spent after the first cancel, so a second one returns false. The object stays where
  // it was, neither finished nor put back.
  EXPECT_TRUE(rt.tweens().cancel(id));
  EXPECT_FALSE(rt.tweens().cancel(id));
  world.run(300);
  EXPECT_EQ(box->x, at);
  EXPECT_EQ(done, 0);
}

TEST_F(TweensTest, ATweenWhoseTargetIsGoneEndsWithoutItsCallback) {
  int done = 0;
  auto doomed = make<Rect>(10, 10);
  rt.tweens().to(doomed, TweenTo{.x = 100.0}, {.time = 100, .onComplete = [&] { ++done; }});
  world.steps(2);
  // Drops the only owning reference. If the tween held one too, it would run to its end and call
  // back.
  doomed.reset();
  world.run(300);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(rt.tweens().runningCount(), 0u);
}

TEST_F(TweensTest, CallbacksMayCancelOtherTweensDueInTheSameFrame) {
  auto other = make<Rect>(10, 10);
  int otherDone = 0;
  // Declared before the first tween, whose callback captures it by reference and reads it only
  // when it runs, after the id has been assigned.
  nt::TweenId second = 0;
  rt.tweens().to(box, TweenTo{.x = 1.0}, {.time = 50, .onComplete = [&] { rt.tweens().cancel(second); }});
  // Both tweens end in the frame at 50 ms. The first one's callback runs first, and its cancel
  // must still stop this callback although it is already due.
  second = rt.tweens().to(other, TweenTo{.x = 1.0}, {.time = 50, .onComplete = [&] { ++otherDone; }});
  world.run(100);
  EXPECT_EQ(otherDone, 0);
  EXPECT_EQ(rt.tweens().runningCount(), 0u);
}

TEST_F(TweensTest, AnExceptionInOnCompleteGoesToTheHookAndOthersGoOn) {
  auto other = make<Rect>(10, 10);
  // The throw must not cut the frame short: the other tween ends in the same frame and still has
  // to reach 5.
  rt.tweens().to(box, TweenTo{.x = 1.0}, {.time = 20, .onComplete = [] { throw std::runtime_error("tween"); }});
  rt.tweens().to(other, TweenTo{.x = 5.0}, {.time = 20});
  world.run(100);
  EXPECT_EQ(world.errors, std::vector<std::string>{"tween"});
  EXPECT_EQ(other->x, 5);
}

TEST_F(TweensTest, WiggleGoesPlusTwoMinusTwoAndBackToZero) {
  nt::helper::wiggle(rt.tweens(), box);
  EXPECT_EQ(box->rotation, 0);
  // expo(1) is 1023/1024, not 1, which is why the landings on -2 and 0 are listed below as plain
  // numbers. The second leg counts from 30 ms, not from the frame that noticed the end of the
  // first: at 33.3 ms it is 3.3 of 60 ms in, and the rotation is already down to about 0.72.
  const auto expo = [](double t) { return 1 - std::pow(2.0, -10.0 * t); };
  const double f = Clock::kFrameMs;
  // +2 over 30 ms; from 30 ms, from +2 to -2 over 60 ms; when that ends
  // (the frame at 100 ms), back to 0 over 30 ms. Each leg starts from where
  // the one before left the object.
  const std::vector<double> expected{
      2 * expo(f / 30),               // 16.7 ms
      2 - 4 * expo((2 * f - 30) / 60),  // 33.3 ms: the first leg ended at +2 in this frame
      2 - 4 * expo((3 * f - 30) / 60),
      2 - 4 * expo((4 * f - 30) / 60),
      2 - 4 * expo((5 * f - 30) / 60),
      -2,                              // 100 ms
      -2 + 2 * expo(f / 30),
      0,                               // 133 ms
  };
  std::vector<double> seen;
  // The cap of 60 frames turns a wiggle that never ends into a failed size check instead of a
  // hang.
  while (rt.tweens().runningOn(box.get()) > 0 && seen.size() < 60) {
    rt.step();
    seen.push_back(box->rotation);
  }
  // Must be an ASSERT, since the loop indexes expected by the size of seen.
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-12) << "frame " << i + 1;
  EXPECT_EQ(seen[5], -2.0);
  EXPECT_EQ(seen.back(), 0.0);
}

class TimersTest : public TweensTest {
 protected:
  std::vector<std::string> fired;
  // The label is captured by value, so it lives as long as the callback does.
  std::function<void()> note(std::string s) {
    return [this, s] { fired.push_back(s); };
  }
};

TEST_F(TimersTest, FireInDueOrderAndTiesInCreationOrder) {
  rt.timers().after(50, note("50a"));
  rt.timers().after(20, note("20"));
  rt.timers().after(50, note("50b"));
  rt.timers().after(30, note("30"));
  // 20 and 30 also share a frame, the one at 33.3 ms, and are ordered by due time there. Only the
  // two 50s fall back on creation order.
  world.run(100);  // the 50s share a frame and so tie
  EXPECT_EQ(fired, (std::vector<std::string>{"20", "30", "50a", "50b"}));
}

TEST_F(TimersTest, DueTimersOfOneFrameFireInDueOrder) {
  rt.timers().after(16, note("16"));
  rt.timers().after(5, note("5"));
  rt.timers().after(10, note("10"));
  // A single step of 16.7 ms makes all three due at once, though they were created in a different
  // order.
  rt.step();
  EXPECT_EQ(fired, (std::vector<std::string>{"5", "10", "16"}));
}

TEST_F(TimersTest, CancelledTimersNeverFire) {
  const auto a = rt.timers().after(10, note("a"));
  // Captured by reference below and filled in once its timer exists.
  nt::TimerId c = 0;
  // Due at 5 ms and c at 10 ms, so both belong to the first frame. The cancel has to count even
  // though that frame is already firing its timers.
  rt.timers().after(5, [&] {
    fired.push_back("b");
    rt.timers().cancel(c);  // due in this same frame, after b
  });
  c = rt.timers().after(10, note("c"));
  EXPECT_TRUE(rt.timers().cancel(a));
  EXPECT_FALSE(rt.timers().cancel(a));
  world.run(100);
  EXPECT_EQ(fired, std::vector<std::string>{"b"});
  EXPECT_EQ(rt.timers().pendingCount(), 0u);
}

TEST_F(TimersTest, ZeroMeansTheNextFrameAlsoFromInsideATimer) {
  rt.timers().after(0, [&] {
    fired.push_back("outer@" + std::to_string(rt.clock().frame()));
    // Made with no delay while frame 1 is firing, so it is due at once by time alone. Waiting for
    // frame 2 keeps a timer that rearms itself at zero from holding up the frame forever.
    rt.timers().after(0, [&] { fired.push_back("inner@" + std::to_string(rt.clock().frame())); });
  });
  EXPECT_TRUE(fired.empty());  // never in the frame it was made in
  rt.step();
  EXPECT_EQ(fired, std::vector<std::string>{"outer@1"});
  rt.step();
  EXPECT_EQ(fired, (std::vector<std::string>{"outer@1", "inner@2"}));
}

TEST_F(TimersTest, DueAtItsTimeNotBefore) {
  rt.timers().after(100, note("t"));
  // Five frames, to 83.3 ms; the sixth is the one at 100.
  world.run(100 - Clock::kFrameMs);
  EXPECT_TRUE(fired.empty());
  rt.step();  // the frame at 100 ms
  EXPECT_EQ(fired, std::vector<std::string>{"t"});
}

TEST_F(TimersTest, AnExceptionGoesToTheHookAndTheNextTimerStillFires) {
  rt.timers().after(0, [] { throw std::runtime_error("timer"); });
  // Same due time but created second, so it comes after the throw.
  rt.timers().after(0, note("next"));
  rt.step();
  EXPECT_EQ(world.errors, std::vector<std::string>{"timer"});
  EXPECT_EQ(fired, std::vector<std::string>{"next"});
}

}  // namespace
