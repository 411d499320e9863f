// The window's pacing on made-up times: on time it waits for the next 1/60 s,
// late it runs the missed steps, and after a stall it lets the rest go.
#include <gtest/gtest.h>

#include "app/frame_pacer.h"

using nt::app::FramePacer;
using std::chrono::microseconds;

namespace {

const FramePacer::Clock::time_point t0{};

microseconds sinceStart(FramePacer::Clock::time_point t) {
  return std::chrono::duration_cast<microseconds>(t - t0);
}

}  // namespace

TEST(FramePacer, OnTimeItWaitsForTheNextSixtiethOfASecond) {
  FramePacer pacer(t0);
  const auto plan = pacer.afterFrame(t0 + microseconds(5000));
  EXPECT_EQ(plan.missedSteps, 0);
  EXPECT_EQ(sinceStart(plan.waitUntil), FramePacer::kFrame);
  // The next frame keeps to the same grid, however early it finished.
  EXPECT_EQ(sinceStart(pacer.afterFrame(t0 + microseconds(17000)).waitUntil), 2 * FramePacer::kFrame);
}

TEST(FramePacer, LateFramesAreFollowedByTheStepsTheyMissed) {
  struct Case {
    const char* what;
    int frameMicros;  // how long every frame takes
    double stepsPerFrame;
  };
  const Case cases[] = {
      {"a 30 ms frame", 30000, 30000.0 / 16667},
      {"a 50 ms frame", 50000, 50000.0 / 16667},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer(t0);
    int steps = 0;
    const int frames = 600;
    for (int f = 1; f <= frames; ++f) {
      const auto plan = pacer.afterFrame(t0 + microseconds(c.frameMicros) * f);
      steps += 1 + plan.missedSteps;
      EXPECT_LE(plan.waitUntil, t0 + microseconds(c.frameMicros) * f) << "behind, it never waits";
    }
    // Game time stays within a step or two of the wall clock.
    EXPECT_NEAR(steps, c.stepsPerFrame * frames, 2);
  }
}

TEST(FramePacer, AfterAStallTheGameGoesOnFromWhereItWas) {
  FramePacer pacer(t0);
  const auto stalled = pacer.afterFrame(t0 + std::chrono::seconds(3));
  EXPECT_EQ(stalled.missedSteps, FramePacer::kMostCatchUpSteps);
  // And from there it is on time again: the three seconds are not made up.
  const auto next = pacer.afterFrame(t0 + std::chrono::seconds(3) + microseconds(1000));
  EXPECT_EQ(next.missedSteps, 0);
  EXPECT_GT(next.waitUntil, t0 + std::chrono::seconds(3));
}

TEST(FramePacer, AfterARestEveryStepItsTimeCoveredIsMadeUp) {
  struct Case {
    const char* what;
    microseconds rest;  // from the frame's due time to waking
    int steps;          // made up before the next frame, which runs one more
  };
  const Case cases[] = {
      {"woken before the next frame was due", microseconds(-5000), 0},
      {"woken within its frame", microseconds(10000), 0},
      {"a 200 ms timer", microseconds(200000), 11},
      {"ten seconds waiting for a tap", std::chrono::seconds(10), 599},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer(t0);
    const auto plan = pacer.afterFrame(t0 + microseconds(2000));
    EXPECT_EQ(pacer.afterRest(plan.waitUntil + c.rest), c.steps);
    // After it the pacing is on time again: nothing more to make up, and
    // the next frame is due within a frame of its grid (a frame woken early
    // runs early; the next keeps to the grid).
    const auto frameEnd = plan.waitUntil + c.rest + microseconds(1000);
    const auto next = pacer.afterFrame(frameEnd);
    EXPECT_EQ(next.missedSteps, 0);
    EXPECT_GE(next.waitUntil, frameEnd);
    EXPECT_LE(next.waitUntil - frameEnd, 2 * FramePacer::kFrame);
  }
}

TEST(FramePacer, ARestForATimerMakesUpItsStepsButNoMoreThanALateFrame) {
  using std::chrono::milliseconds;
  struct Case {
    const char* what;
    microseconds timer;  // from the frame's due time to the timer the rest waits for
    microseconds wake;   // from the frame's due time to waking
    int steps;
  };
  const Case cases[] = {
      {"woken by a tap before the timer", milliseconds(800), milliseconds(100), 5},
      {"woken at a 200 ms timer", milliseconds(200), milliseconds(200), 11},
      {"woken three frames after its timer", milliseconds(200), milliseconds(250), 14},
      {"the clock jumped an hour while an 800 ms timer was waited for", milliseconds(800),
       std::chrono::hours(1), 47 + FramePacer::kMostCatchUpSteps},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer(t0);
    const auto plan = pacer.afterFrame(t0 + microseconds(2000));
    const auto woke = plan.waitUntil + c.wake;
    EXPECT_EQ(pacer.afterRest(woke, plan.waitUntil + c.timer), c.steps);
    // From there it is on time again: what was let go is not made up later.
    const auto frameEnd = woke + microseconds(1000);
    const auto next = pacer.afterFrame(frameEnd);
    EXPECT_EQ(next.missedSteps, 0);
    EXPECT_GE(next.waitUntil, frameEnd);
    EXPECT_LE(next.waitUntil - frameEnd, 2 * FramePacer::kFrame);
  }
}

TEST(FramePacer, AfterAFrameItRestsOnlyWhenNothingIsDueWithinAFrame) {
  using std::chrono::milliseconds;
  const auto frameMs = std::chrono::duration<double, std::milli>(FramePacer::kFrame).count();
  struct Case {
    const char* what;
    std::optional<double> restMs;
    bool nextFrame;
    std::optional<double> waitMs;  // from the end of the frame, 5 ms before the next is due
  };
  const Case cases[] = {
      {"something moves", 0.0, true, std::nullopt},
      {"a timer due within the frame", frameMs, true, std::nullopt},
      {"a timer due in half a second: up to a frame before it", 500.0, false, 5 + 500 - frameMs},
      {"nothing due: until input", std::nullopt, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer(t0);
    const auto now = t0 + FramePacer::kFrame - milliseconds(5);
    const auto plan = pacer.afterFrame(now);
    const auto rest = FramePacer::restAfter(plan, c.restMs, now);
    EXPECT_EQ(rest.nextFrame, c.nextFrame);
    ASSERT_EQ(rest.waitMs.has_value(), c.waitMs.has_value());
    if (!c.waitMs) continue;
    EXPECT_NEAR(*rest.waitMs, *c.waitMs, 0.01);
    // The rest ends when the wait does; its steps made up then bring the clock to the timer.
    ASSERT_TRUE(rest.due);
    const int steps = pacer.afterRest(*rest.due, rest.due);
    EXPECT_NEAR((steps + 1) * frameMs, 500.0, frameMs) << "the frame that wakes runs the step the timer is due in";
  }
}

TEST(FramePacer, GoingOnAfterThePageStoodStillMakesUpNoneOfThatTime) {
  FramePacer pacer(t0);
  pacer.afterFrame(t0 + std::chrono::milliseconds(5));
  const auto back = t0 + std::chrono::seconds(30);
  pacer.restartAt(back);
  EXPECT_EQ(pacer.afterRest(back), 0);
  const auto plan = pacer.afterFrame(back + std::chrono::milliseconds(3));
  EXPECT_EQ(plan.missedSteps, 0);
  EXPECT_EQ(plan.waitUntil, back + FramePacer::kFrame);
}
