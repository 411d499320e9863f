// Drawing only when the screen changes, and resting until the next timer,
// on the frame-stepped virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/frame_schedule.h"
#include "fw_support.h"

namespace {

using nt::FrameSchedule;
using nt::Group;
using nt::Rect;
using nt::TweenTo;
using nt::make;

// The screen holds a group with one visible and one fully transparent rectangle, and a text beside
// the group, so a test can change something seen, something unseen or a parent.
class FrameScheduleTest : public ::testing::Test {
 protected:
  FrameScheduleTest() {
    group->x = 20;
    group->insert(box);
    group->insert(hidden);
    hidden->alpha = 0;
    rt.stage().insert(group);
    rt.stage().insert(label);
  }
  // Steps one frame and answers whether it had to be drawn.
  bool frame() {
    // The question comes after the step, so it covers whatever timers and tweens did in that
    // frame. A true answer also uses up the change: asked again on a still screen, the schedule
    // says false.
    rt.step();
    return schedule.shouldDraw(rt);
  }
  int framesDrawnOver(int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) drawn += frame() ? 1 : 0;
    return drawn;
  }

  // Members are initialised in the order written: `rt` refers to the runtime that `world` has
  // built, and `label` is made through `rt`, so neither may move above `world`.
  nt::testing::World world;
  nt::Runtime& rt = *world.runtime;
  FrameSchedule schedule;
  std::shared_ptr<Group> group = make<Group>();
  std::shared_ptr<Rect> box = Rect::image("images/box.png", 40, 30);
  std::shared_ptr<Rect> hidden = make<Rect>(10, 10);
  std::shared_ptr<nt::Text> label = rt.newText("one", {.font = "f.ttf", .size = 12});
};

TEST_F(FrameScheduleTest, TheFirstFrameIsDrawnAndAStillScreenNeverAgain) {
  EXPECT_TRUE(frame());
  EXPECT_EQ(framesDrawnOver(120), 0);
  // Nothing is rendered in this test, so the count comes from shouldDraw answering true once in
  // 121 frames.
  EXPECT_EQ(schedule.framesDrawn(), 1u);
}

TEST_F(FrameScheduleTest, EveryKindOfChangeOnScreenDrawsOneFrame) {
  struct Case {
    std::string what;
    std::function<void()> change;
  };
  // The changes reach `box`, `hidden` and the others through the fixture, so they act on the
  // objects made anew for the case at hand, not on those present when the list was built.
  const std::vector<Case> cases = {
      {"position", [&] { box->x += 0.5; }},
      {"a parent's position", [&] { group->y += 1; }},
      {"scale", [&] { box->xScale = 2; }},
      {"rotation", [&] { box->rotation = 10; }},
      {"opacity", [&] { box->alpha = 0.5; }},
      {"anchor", [&] { box->anchorX = 0; }},
      {"hidden", [&] { box->isVisible = false; }},
      {"picture", [&] { box->setFillImage("images/other.png"); }},
      {"colour fill", [&] { hidden->setFill({1, 0, 0, 1}); hidden->alpha = 1; }},
      {"size", [&] { box->setSize(41, 30); }},
      {"text", [&] { label->setText("two"); }},
      {"text colour", [&] { label->setColour({0.5, 0, 0, 1}); }},
      {"object added", [&] { group->insert(make<Rect>(5, 5)); }},
      {"object removed", [&] { box->removeSelf(); }},
      {"stacking order", [&] { group->toBack(hidden.get()); hidden->alpha = 1; }},
      {"background colour", [&] { rt.backgroundColour = {0.2, 0.2, 0.2, 1}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh screen for each case, drawn once and then still.
    box = Rect::image("images/box.png", 40, 30);
    hidden = make<Rect>(10, 10);
    hidden->alpha = 0;
    // This also takes out what an earlier case left in the group, such as the 5 x 5 rectangle.
    group->removeAll();
    group->x = 20;
    group->y = 0;
    group->insert(hidden);
    group->insert(box);
    label->setText("one");
    label->setColour({0, 0, 0, 1});
    rt.backgroundColour = {0, 0, 0, 1};
    // The first frame absorbs the reset itself, and the next must be still; otherwise the draw
    // expected after change() could be owed to the reset.
    frame();
    ASSERT_FALSE(frame());
    c.change();
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
  }
}

// What counts is the picture at the moment of the frame, not the writes made to the objects: a
// move that is undone before the step leaves nothing to draw.
TEST_F(FrameScheduleTest, ChangesNobodyCanSeeDrawNothing) {
  frame();
  hidden->x = 300;      // at opacity 0
  hidden->rotation = 45;
  box->x += 5;          // changed and put back before the frame
  box->x -= 5;
  EXPECT_EQ(framesDrawnOver(10), 0);
}

TEST_F(FrameScheduleTest, ATweenDrawsEachOfItsFramesThenTheScreenRests) {
  frame();
  rt.tweens().to(box, TweenTo{.x = 100.0}, {.time = 200});
  int frames = 0, drawn = 0;
  // The limit of 60 frames ends the loop if the tween never reaches 100.
  while (box->x < 100 && frames < 60) {
    ++frames;
    drawn += frame() ? 1 : 0;
  }
  // Six steps make 100 ms, so a tween of 200 ms needs 12 frames.
  EXPECT_GE(frames, 12);  // 200 ms
  EXPECT_EQ(drawn, frames);
  EXPECT_EQ(framesDrawnOver(60), 0);
}

TEST_F(FrameScheduleTest, InvalidatingDrawsTheSameScreenOnceMore) {
  frame();
  schedule.invalidate();
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());
}

TEST_F(FrameScheduleTest, RestLastsUntilTheNextTimerAndNotWhileATweenRuns) {
  // An empty result means no deadline at all, which differs from 0, the answer for not resting.
  EXPECT_FALSE(FrameSchedule::restMs(rt).has_value());  // nothing pending: rest until input
  rt.timers().after(500, [] {});
  rt.timers().after(200, [] {});
  // The nearest deadline counts, not the timer registered first.
  EXPECT_DOUBLE_EQ(*FrameSchedule::restMs(rt), 200);
  world.steps(6);  // 100 ms
  EXPECT_NEAR(*FrameSchedule::restMs(rt), 100, 1e-9);
  world.run(120);  // the 200 ms timer has fired
  EXPECT_NEAR(*FrameSchedule::restMs(rt), 500 - rt.clock().now(), 1e-9);

  rt.tweens().to(box, TweenTo{.alpha = 0.0}, {.time = 100, .delay = 100});
  EXPECT_EQ(*FrameSchedule::restMs(rt), 0);
  // run() steps whole frames: the 120 ms above took 8 of them, to about 233 ms, and these 250 ms
  // take 15, to about 483 ms. The tween needed 200 ms with its delay and is over, while the 500 ms
  // timer is still some 17 ms away.
  world.run(250);
  EXPECT_GT(*FrameSchedule::restMs(rt), 0);
  world.run(400);
  EXPECT_FALSE(FrameSchedule::restMs(rt).has_value());
}

// The indicator alone keeps the frames coming here, as no timer or tween is pending; once it is
// hidden there is no deadline left.
TEST_F(FrameScheduleTest, TheBusyIndicatorTurnsSoTheAppNeverRestsUnderIt) {
  frame();
  rt.busy().show();
  EXPECT_EQ(*FrameSchedule::restMs(rt), 0);
  EXPECT_EQ(framesDrawnOver(5), 5);
  rt.busy().hide();
  EXPECT_FALSE(FrameSchedule::restMs(rt).has_value());
}

}  // namespace
