// The resume game overlay of the main menu: its choice goes to the menu's
// handler, once, after the fade-out has begun.
#include <gtest/gtest.h>

#include "views/overlay_support/overlay_stage.h"
#include "views/overlays/resume_game_overlay.h"

namespace nt::test {
namespace {

// One row of the table below: which half is tapped, the debug line that tap must log, and the
// journalled start event whose resume flag must match, false for the upper half and true for the
// lower.
struct ResumeCase {
  bool tapLowerHalf;
  const char* chosenLine;
  const char* event;
};

TEST(ResumeGameOverlay, EachHalfStartsTheGameOnceWithItsFlag) {
  const ResumeCase cases[] = {
      {false, "[createResumeGameOverlay][buttonPlayon] Start New Game", "event startGame {\"resume\":false}"},
      {true, "[createResumeGameOverlay][buttonResumeGame] Resume Game", "event startGame {\"resume\":true}"},
  };
  // Each row gets its own stage, so the exact journal comparison holds nothing from the row
  // before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosenLine);
    OverlayStage stage;
    auto overlay = views::createResumeGameOverlay(stage.runtime(), stage.startGameHandler());
    stage.place(overlay);
    stage.journalStartGame();
    overlay->toggleOverlay();
    stage.settle();

    EXPECT_TRUE(c.tapLowerHalf ? stage.tapLower() : stage.tapUpper());
    // One frame leaves the overlay partly faded, so the next tap arrives before it is hidden.
    stage.frames(1);
    c.tapLowerHalf ? stage.tapUpper() : stage.tapLower();  // the other half, mid-fade: nothing
    stage.settle();
    // Comparing the whole journal checks order and count together: a second choice, hide or start
    // event would fail it.
    EXPECT_EQ(stage.journal(), (std::vector<std::string>{"[createResumeGameOverlay][toggleOverlay] Show Overlay",
                                                         c.chosenLine,
                                                         "[createResumeGameOverlay][toggleOverlay] Hide Overlay",
                                                         c.event}));
    EXPECT_DOUBLE_EQ(overlay->alpha, 0);
    EXPECT_EQ(stage.tapsBeneath(), 0);
  }
}

TEST(ResumeGameOverlay, WithNobodyListeningAChoiceOnlyHidesIt) {
  OverlayStage stage;
  // The null handler stands for a menu that does not listen; the choice must still run through to
  // the fade.
  auto overlay = views::createResumeGameOverlay(stage.runtime(), nullptr);
  stage.place(overlay);
  overlay->toggleOverlay();
  stage.settle();
  EXPECT_TRUE(stage.tapLower());
  stage.settle();
  EXPECT_DOUBLE_EQ(overlay->alpha, 0);
  // This tap also returns true, but now the screen beneath takes it; a count of exactly 1 shows
  // that the first tap did not get through.
  EXPECT_TRUE(stage.tapLower());
  EXPECT_EQ(stage.tapsBeneath(), 1) << "hidden again, it is out of the menu's way";
}

}  // namespace
}  // namespace nt::test
