// The real app's screens come to rest: once the menu and the board stop
// moving, no frame needs drawing and nothing but input is waited for. The
// app runs headless on the virtual clock, a script playing the taps, and
// every frame is asked what a window would draw.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_session.h"
#include "framework/frame_schedule.h"
#include "support/run_app.h"

namespace {

using nt::app::AppSession;

struct Span {
  int drawn = 0;
  int frames = 0;
  bool everRested = false;  // restMs() said "only input" in some frame
};

class Resting : public ::testing::Test {
 protected:
  void start(const std::string& script) {
    dir_ = nt::testing::freshDir("resting");
    nt::testing::writeFile(dir_ / "play.txt", script);
    nt::app::Options o;
    o.headless = true;
    o.documents = dir_ / "docs";
    o.resources = NT_TEST_RESOURCES;
    o.script = dir_ / "play.txt";
    int status = -1;
    session_ = nt::app::setUpApp(o, status);
    ASSERT_TRUE(session_) << status;
  }
  // Runs frames for `ms` of game time, noting what a window would draw.
  Span run(double ms) {
    Span s;
    const double until = session_->runtime().clock().now() + ms;
    while (session_->runtime().clock().now() < until - 1e-9) {
      if (session_->frame() != AppSession::Frame::Continue) break;
      ++s.frames;
      if (schedule_.shouldDraw(session_->runtime())) ++s.drawn;
      if (!nt::FrameSchedule::restMs(session_->runtime())) s.everRested = true;
    }
    return s;
  }

  std::filesystem::path dir_;
  std::unique_ptr<AppSession> session_;
  nt::FrameSchedule schedule_;
};

TEST_F(Resting, TheMenuAndTheBoardDrawNothingOnceStill) {
  start("wait 1500\ntap @newGame\nwait 400\ntap @mode.open\nwait 6000\nquit\n");
  const Span menuShowing = run(1000);
  EXPECT_GT(menuShowing.drawn, 0);
  const Span menuStill = run(400);
  EXPECT_EQ(menuStill.drawn, 0);
  EXPECT_TRUE(menuStill.everRested);

  const Span entering = run(2000);  // the tap, the fade and whatever the board shows first
  EXPECT_GT(entering.drawn, 10) << "the fade is drawn frame by frame";
  run(2000);
  ASSERT_EQ(session_->runtime().scenes().currentName(), "mainboard");
  const Span boardStill = run(1000);
  EXPECT_EQ(boardStill.frames, 60);
  EXPECT_EQ(boardStill.drawn, 0);
  EXPECT_TRUE(boardStill.everRested);
}

}  // namespace
