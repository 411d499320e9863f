// A touch that wakes a resting app. The frame that wakes first makes up the
// steps of the rest (the game's clock jumps to the wall clock's time), and
// only then takes the touch: whatever the touch starts runs its whole length
// from the touch, in wall time, and whatever compares times (a hold-off
// against a double tap) measures from the moment it began. The real scenes
// run here in the loop's own pacing (FramePacer's endFrame and wake, as a
// window and a page run them) on a made-up wall clock.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "app/frame_pacer.h"
#include "framework/frame_schedule.h"
#include "game/controller.h"
#include "pages/board_scene.h"
#include "pages/pages_app.h"
#include "views/cover/hold_button.h"
#include "views/overlays/two_choice_overlay.h"
#include "views/user_hud.h"

namespace nt::pages {
namespace {

using app::FramePacer;
using Wall = FramePacer::Clock::time_point;
using std::chrono::milliseconds;

constexpr auto kFrameWork = milliseconds(2);  // what a frame's own stepping and drawing take
// From a touch to the animation frame that takes it, when the loop rests.
constexpr auto kTouchToFrame = milliseconds(5);

class WokenRest : public App {
 protected:
  // The loop's time from its start, in ms.
  double wallMs() const { return std::chrono::duration<double, std::milli>(wall_ - Wall{}).count(); }

  // Runs the loop with no input until the wall clock reaches `ms` from its start.
  void runUntil(double ms) {
    while (true) {
      const Wall next = nextFrame();
      if (next > at(ms)) break;
      wall_ = next;
      frame();
    }
    wall_ = std::max(wall_, at(ms));
  }

  // A touch at wall time `ms`: the frame that takes it (the next one, or,
  // resting, one woken by it) hands it to the input before its step.
  void touchAt(double ms, const std::function<void()>& touch) {
    runUntil(ms);
    if (resting_) {
      wall_ = at(ms) + kTouchToFrame;
    } else {
      wall_ = nextFrame();
    }
    frame(touch);
  }

  void tapAt(double ms, const std::string& name) {
    touchAt(ms, [&] { tap(name); });
  }

  bool resting() const { return resting_; }
  // When the last frame ended, in ms of wall time from the start.
  double lastFrameEnded() const { return lastFrameEnded_; }
  game::Controller& game() { return *boardController(runtime_->scenes().current()); }
  double alphaOf(const std::string& name) { return named(name)->alpha; }

  // Starts the paced loop on what the app shows now (brought there on the
  // plain virtual clock), brings it to rest, then rests `ms` more.
  void restFor(double ms) {
    resting_ = false;
    waitUntil_ = wall_;
    pacer_.restartAt(wall_);
    for (int i = 0; i < 600 && !resting_; ++i) runUntil(wallMs() + 100);
    ASSERT_TRUE(resting_) << "the loop comes to rest";
    runUntil(wallMs() + ms);
    ASSERT_TRUE(resting_);
  }

 private:
  Wall at(double ms) const { return Wall{} + std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double, std::milli>(ms)); }
  // The next frame with no input: the one the last asked for, or the end
  // of its rest (a timer's); never, resting until input.
  Wall nextFrame() const {
    if (!resting_) return waitUntil_;
    return restEnds_ ? *restEnds_ : Wall::max();
  }

  void frame(const std::function<void()>& input = {}) {
    const auto step = [this] { runtime_->step(); };
    if (resting_) pacer_.wake(wall_, step);
    if (input) input();
    runtime_->step();
    wall_ += kFrameWork;
    lastFrameEnded_ = wallMs();
    const auto rest = pacer_.endFrame([this] { return wall_; }, step, [this] { return FrameSchedule::restMs(*runtime_); });
    resting_ = !rest.nextFrame;
    waitUntil_ = rest.waitUntil;
    restEnds_.reset();
    if (rest.waitMs)
      restEnds_ = wall_ + std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double, std::milli>(*rest.waitMs));
  }

  Wall wall_{};
  FramePacer pacer_{Wall{}};
  bool resting_ = false;
  Wall waitUntil_{};
  std::optional<Wall> restEnds_;
  double lastFrameEnded_ = 0;
};

constexpr double kFrame = Clock::kFrameMs;

// The reason for a refused tap shows views::UserHud::kReasonMs in all, the
// last kReasonFadeMs of it fading, from the touch that woke the loop.
TEST_F(WokenRest, AReasonShownOnTheTouchThatWokeTheLoopShowsItsWholeTime) {
  start();
  newGame("mode.open");
  restFor(3000);
  const double clockAtRest = runtime_->clock().now();
  const double restBegan = lastFrameEnded();
  const double touchedAt = wallMs();
  // A detective's crossing on Jack's turn: refused, with its reason.
  tapAt(touchedAt, "detective:1");
  EXPECT_NEAR(runtime_->clock().now() - clockAtRest, wallMs() - restBegan, 2 * kFrame)
      << "the rest's steps were made up: the game's time is the wall clock's";
  EXPECT_EQ(alphaOf("hud.reason"), 1) << "the reason shows at once";
  runUntil(touchedAt + views::UserHud::kReasonMs - views::UserHud::kReasonFadeMs - 2 * kFrame);
  EXPECT_EQ(alphaOf("hud.reason"), 1) << "still whole just before its fade";
  runUntil(touchedAt + views::UserHud::kReasonMs - views::UserHud::kReasonFadeMs / 2);
  EXPECT_GT(alphaOf("hud.reason"), 0.2) << "half way through its fade";
  EXPECT_LT(alphaOf("hud.reason"), 0.8);
  runUntil(touchedAt + views::UserHud::kReasonMs + 2 * kFrame);
  EXPECT_EQ(alphaOf("hud.reason"), 0) << "gone at its end";
  EXPECT_TRUE(errors_.empty());
}

// The End Game question takes no choice for views::kChoiceHoldOffMs after
// Quit was tapped: the second tap of a double tap on Quit lands in it.
TEST_F(WokenRest, ADoubleTapOnTheTouchThatWokeTheLoopIsNotMisread) {
  struct Case {
    const char* what;
    double secondTapAfter;
    bool ends;
  };
  const Case cases[] = {
      {"a double tap", 250, false},
      {"a tap once the question has shown a while", views::kChoiceHoldOffMs + 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    newGame("mode.open");
    restFor(2000);
    const double touchedAt = wallMs();
    tapAt(touchedAt, "hud.quit");
    runUntil(touchedAt + 150);
    ASSERT_TRUE(resting()) << "the question has shown: the loop rests again until the second tap";
    tapAt(touchedAt + c.secondTapAfter, "endGame.endGame");
    EXPECT_EQ(game().gameOver(), c.ends);
    EXPECT_TRUE(errors_.empty());
    // The next case starts on a fresh menu, with no game to resume.
    runtime_.reset();
    std::filesystem::remove_all(documents_);
    std::filesystem::create_directories(documents_);
  }
}

// Jack's cover lifts for a finger held views::HoldButton::kHoldMs on its
// control; the finger that wakes the loop holds it from its touch.
TEST_F(WokenRest, AHoldBegunByTheTouchThatWokeTheLoopRunsItsWholeLength) {
  start();
  newGame("mode.hidden");
  ASSERT_EQ(boardCover(runtime_->scenes().current()), "jack");
  restFor(2000);
  DisplayObject* hold = named("cover.hold");
  ASSERT_NE(hold, nullptr);
  const Bounds b = hold->contentBounds();
  const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
  const double touchedAt = wallMs();
  touchAt(touchedAt, [&] { runtime_->input().touchDown(0, x, y); });
  runUntil(touchedAt + views::HoldButton::kHoldMs - 2 * kFrame);
  EXPECT_EQ(boardCover(runtime_->scenes().current()), "jack") << "held not yet long enough";
  runUntil(touchedAt + views::HoldButton::kHoldMs + 3 * kFrame);
  EXPECT_EQ(boardCover(runtime_->scenes().current()), std::nullopt) << "lifted once held its whole length";
  runtime_->input().touchUp(0, x, y);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace nt::pages
