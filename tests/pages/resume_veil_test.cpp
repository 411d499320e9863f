// A resumed game replays its night under the busy indicator, a step every
// so often, and a tap on its veil lands what is left at once. The veil takes
// that tap from the moment it shows: while the board fades in, and before
// the night is set up or its replay has begun, as well as during it.
#include <string>

#include <gtest/gtest.h>

#include "game/controller.h"
#include "game/controller_state.h"
#include "pages/board_scene.h"
#include "pages_app.h"

namespace nt::pages {
namespace {

class ResumeVeil : public App {
 protected:
  game::Controller& game() { return *boardController(runtime_->scenes().current()); }

  // An open game played to the detectives' first turn and left there: the
  // hideout, the night begun, Jack's crime, the turn handed over.
  void leaveAGameToResume() {
    start();
    newGame("mode.open");
    tap("jack:1");
    ms(800);
    tap("wait.kill");
    ms(400);
    tap("jack:8");
    ms(1600);
    tap("hud.nextTurn");
    ms(600);
    ASSERT_EQ(game().currentPlayer(), game::Side::Detective);
    runtime_.reset();
  }

  // The app started again and Resume Game tapped, up to the first frame the veil shows.
  void resumeToTheVeil() {
    start();
    tap("newGame");
    ms(400);
    tap("resume.resumeGame");
    for (int frame = 0; frame < 600 && !runtime_->busy().shown(); ++frame) frames(1);
    ASSERT_TRUE(runtime_->busy().shown()) << "the veil shows";
    ASSERT_TRUE(game().resuming());
  }

  void tapAnywhere() {
    runtime_->input().touchDown(0, 200, 150);
    runtime_->input().touchUp(0, 200, 150);
  }
};

TEST_F(ResumeVeil, ATapOnTheVeilFromTheMomentItShowsLandsTheNightAtOnce) {
  struct Case {
    const char* what;
    double after;  // ms from the first frame the veil shows to the tap
  };
  const Case cases[] = {
      {"on the first frame it shows, the board still fading in", 0},
      {"once the board is in, before the night is set up", game::kLoadDelayMs - 100},
      {"once the night is set up, before its replay has begun", game::kLoadDelayMs + 100},
      {"once the replay has begun", game::kResumeAutoPlayDelayMs + 100},
  };
  leaveAGameToResume();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resumeToTheVeil();
    if (c.after > 0) ms(c.after);
    if (c.after == 0) {
      ASSERT_TRUE(runtime_->scenes().changing()) << "the board is still fading in";
    }
    ASSERT_TRUE(game().resuming());
    tapAnywhere();
    EXPECT_FALSE(game().resuming()) << "the night landed at once";
    EXPECT_FALSE(runtime_->busy().shown());
    ms(1000);
    EXPECT_TRUE(game().pieces().jack.inplay) << "with Jack's crime";
    EXPECT_EQ(game().currentPlayer(), game::Side::Detective) << "and the turn where it was left";
    EXPECT_TRUE(errors_.empty());
    runtime_.reset();
  }
}

TEST_F(ResumeVeil, UntappedTheNightIsReplayedStepByStep) {
  leaveAGameToResume();
  resumeToTheVeil();
  ms(game::kResumeAutoPlayDelayMs + 2 * game::kAutoReplayStepMs - 200);
  EXPECT_TRUE(game().resuming()) << "two steps take their time";
  ms(2 * game::kAutoReplayStepMs);
  EXPECT_FALSE(game().resuming());
  EXPECT_TRUE(game().pieces().jack.inplay);
  EXPECT_EQ(game().currentPlayer(), game::Side::Detective);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace nt::pages
