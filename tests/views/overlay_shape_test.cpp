// The shape every overlay shares: the toggle by opacity with its 80 ms
// fades, and where taps go while hidden, shown and fading.
#include <gtest/gtest.h>

#include <string>

#include "views/overlay_support/overlay_stage.h"
#include "views/overlays/two_choice_overlay.h"

namespace nt::test {
namespace {

using views::TwoChoiceOverlay;

struct TwoChoiceShape : ::testing::Test {
  OverlayStage stage;
  std::shared_ptr<TwoChoiceOverlay> overlay;
  // Both counters are shared by every overlay this fixture makes, so they tell which option was
  // chosen but not on which overlay.
  int upperChosen = 0;
  int lowerChosen = 0;

  void SetUp() override { overlay = makeOverlay(); }

  // The handlers only count and do not toggle, so an overlay made here stays up after a choice and
  // can take the other one in the same showing. Each new overlay is placed above the earlier ones,
  // which does no harm while those are hidden.
  std::shared_ptr<TwoChoiceOverlay> makeOverlay() {
    auto made = make<TwoChoiceOverlay>(stage.runtime(), views::TwoChoiceTexts{.groupName = "overlay.test",
                                                                            .upperLabel = "UP",
                                                                            .lowerLabel = "DOWN",
                                                                            .upperAreaName = "test.up",
                                                                            .lowerAreaName = "test.down",
                                                                            .showLine = "show",
                                                                            .hideLine = "hide"});
    made->onUpper([this](TwoChoiceOverlay&) { ++upperChosen; });
    made->onLower([this](TwoChoiceOverlay&) { ++lowerChosen; });
    stage.place(made);
    return made;
  }

  // 'T' a toggle request, 'f' one frame, 's' until every fade has landed.
  void play(TwoChoiceOverlay& target, const std::string& script) {
    // Letters other than these three are skipped without a failure, so a typing slip in a script
    // shortens it silently.
    for (char c : script) {
      if (c == 'T') target.toggleOverlay();
      if (c == 'f') stage.frames(1);
      if (c == 's') stage.settle();
    }
  }
};

struct ToggleCase {
  const char* what;
  const char* script;
  double endAlpha;
};

// A request shows the overlay only if the opacity is exactly 0 and hides it otherwise. In "TTs"
// both requests read 0, as no frame has moved the fade yet, so both show it. In "TffTs" the second
// reads a value between 0 and 1 after 33 ms, takes the overlay for shown and hides it.
TEST_F(TwoChoiceShape, EachRequestIsDecidedByTheOpacityOfThatMoment) {
  const ToggleCase cases[] = {
      {"one request shows a hidden overlay", "Ts", 1},
      {"two requests in one frame on a hidden overlay both show it", "TTs", 1},
      {"three requests in one frame still all find it hidden", "TTTs", 1},
      {"a request during the fade-in hides it", "TffTs", 0},
      {"a request during the fade-out finds it shown and hides it again", "TsTffTs", 0},
      {"requests in separate frames alternate", "TsTsTs", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto fresh = makeOverlay();
    play(*fresh, c.script);
    EXPECT_DOUBLE_EQ(fresh->alpha, c.endAlpha);
  }
}

// The 80 ms end between the fourth frame and the fifth, so the fade must still be under way after
// four and stand on its end value after five. Landing exactly matters because the next toggle
// reads the opacity: a remainder just above 0 would turn a show into a hide.
TEST_F(TwoChoiceShape, FadesTakeEightyMillisecondsAndLandExactly) {
  overlay->toggleOverlay();
  EXPECT_DOUBLE_EQ(overlay->alpha, 0) << "a fade moves nothing in the frame it starts";
  stage.frames(4);  // 66.7 ms
  EXPECT_GT(overlay->alpha, 0);
  EXPECT_LT(overlay->alpha, 1);
  stage.frames(1);  // 83.3 ms
  EXPECT_DOUBLE_EQ(overlay->alpha, 1);

  overlay->toggleOverlay();
  stage.frames(4);
  EXPECT_GT(overlay->alpha, 0);
  stage.frames(1);
  EXPECT_DOUBLE_EQ(overlay->alpha, 0);
}

TEST_F(TwoChoiceShape, TheToggleWritesTheLineOfWhatItDoes) {
  // The first two requests share a frame and both find the overlay hidden, so the show line
  // appears twice. The third comes after the fade has landed and hides it.
  play(*overlay, "TTsTs");
  EXPECT_EQ(stage.journal(), (std::vector<std::string>{"show", "show", "hide"}));
}

TEST_F(TwoChoiceShape, HiddenItLetsEveryTapThroughShownItTakesEveryTap) {
  // A tap on a hidden overlay is still consumed, by the catcher beneath, so the result is true in
  // every state and the counters have to tell who took it.
  EXPECT_TRUE(stage.tapUpper());
  EXPECT_TRUE(stage.tapLower());
  EXPECT_EQ(stage.tapsBeneath(), 2);
  EXPECT_EQ(upperChosen + lowerChosen, 0);

  overlay->toggleOverlay();
  stage.frames(1);  // fading in: it takes the tap, but offers no choice yet
  EXPECT_TRUE(stage.tapUpper());
  EXPECT_EQ(upperChosen, 0);
  stage.settle();
  EXPECT_TRUE(stage.tapUpper());
  EXPECT_TRUE(stage.tapLower());
  // The edges of the content area and the middle line belong to the overlay
  // too, but a tap there was aimed at neither option and chooses nothing.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {OverlayStage::kWidth, OverlayStage::kHeight},
                      {OverlayStage::kWidth / 2, OverlayStage::kHeight / 2}})
    EXPECT_TRUE(stage.runtime().input().tap(x, y));
  // Unchanged since the overlay was hidden: none of the six taps made while it was fading in or
  // shown got past it.
  EXPECT_EQ(stage.tapsBeneath(), 2);
  EXPECT_EQ(upperChosen, 1);
  EXPECT_EQ(lowerChosen, 1);

  overlay->toggleOverlay();
  stage.settle();
  EXPECT_TRUE(stage.tapLower());
  EXPECT_EQ(stage.tapsBeneath(), 3);
  EXPECT_EQ(lowerChosen, 1);
}

TEST_F(TwoChoiceShape, OnceHidingItSwallowsTapsWithoutChoosing) {
  overlay->toggleOverlay();
  stage.settle();
  // Hidden by a direct toggle and not by a choice, so this shows that the fade-out itself closes
  // the options, whoever started it.
  overlay->toggleOverlay();
  for (int frame = 0; frame < 4; ++frame) {
    ASSERT_GT(overlay->alpha, 0);
    EXPECT_TRUE(stage.tapUpper());
    EXPECT_TRUE(stage.tapLower());
    stage.frames(1);
  }
  EXPECT_EQ(upperChosen + lowerChosen, 0);
  EXPECT_EQ(stage.tapsBeneath(), 0);

  // Shown again, it chooses again.
  stage.settle();
  overlay->toggleOverlay();
  // Waits out the 300 ms before a choice as well as the fade; a tap right after the toggle would
  // be swallowed.
  stage.settle();
  EXPECT_TRUE(stage.tapUpper());
  EXPECT_EQ(upperChosen, 1);
}

}  // namespace
}  // namespace nt::test
