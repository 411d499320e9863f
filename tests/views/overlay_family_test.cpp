// What holds for all five overlays alike: how they are laid out and made,
// that hidden ones are out of the way, that one tap is one choice, and that
// a shipped build writes none of their lines.
#include <gtest/gtest.h>

#include "views/overlay_support/overlay_kinds.h"
#include "views/overlay_support/overlay_stage.h"

namespace nt::test {
namespace {

constexpr double kW = OverlayStage::kWidth;
constexpr double kH = OverlayStage::kHeight;

void expectBounds(const DisplayObject& o, Bounds want) {
  const Bounds got = o.contentBounds();
  EXPECT_DOUBLE_EQ(got.xMin, want.xMin);
  EXPECT_DOUBLE_EQ(got.yMin, want.yMin);
  EXPECT_DOUBLE_EQ(got.xMax, want.xMax);
  EXPECT_DOUBLE_EQ(got.yMax, want.yMax);
}

TEST(OverlayFamily, EachIsMadeHiddenInTheSharedShape) {
  for (const auto& kind : overlayKinds()) {
    SCOPED_TRACE(kind.group);
    OverlayStage stage;
    auto overlay = kind.make(stage);
    stage.place(overlay);
    EXPECT_EQ(overlay->name, kind.group);
    EXPECT_DOUBLE_EQ(overlay->alpha, 0);
    EXPECT_TRUE(stage.journal().empty()) << "making an overlay says nothing";

    expectBounds(overlay->veil(), {0, 0, kW, kH});
    EXPECT_DOUBLE_EQ(overlay->veil().alpha, kind.veilOpacity);
    EXPECT_EQ(overlay->upperText().text(), kind.upperLabel);
    EXPECT_EQ(overlay->lowerText().text(), kind.lowerLabel);
    for (const Text* option : {&overlay->upperText(), &overlay->lowerText()}) {
      EXPECT_DOUBLE_EQ(option->style().size, 24);
      EXPECT_NEAR((option->contentBounds().xMin + option->contentBounds().xMax) / 2, kW / 2, 1e-9);
    }
    EXPECT_LT(overlay->upperText().contentBounds().yMax, kH / 2);
    EXPECT_GT(overlay->lowerText().contentBounds().yMin, kH / 2);

    DisplayObject* upper = findNamed(*overlay, kind.upperArea);
    DisplayObject* lower = findNamed(*overlay, kind.lowerArea);
    ASSERT_TRUE(upper && lower);
    expectBounds(*upper, {0, 0, kW, kH / 2});
    expectBounds(*lower, {0, kH / 2, kW, kH});
    // Above everything else of the overlay, so no text decides where a tap goes.
    EXPECT_GE(overlay->indexOf(upper).value(), overlay->numChildren() - 2);
    EXPECT_GE(overlay->indexOf(lower).value(), overlay->numChildren() - 2);
  }
}

// An overlay of one kind placed on a stage whose first night has begun.
struct StagedOverlay {
  explicit StagedOverlay(const OverlayKind& kind, bool debug = true) : stage(debug) {
    stage.beginFirstNight();
    overlay = kind.make(stage);
    stage.place(overlay);
  }
  OverlayStage stage;
  views::TwoChoiceOverlayPtr overlay;
};

TEST(OverlayFamily, HiddenTheyLetTapsThroughAndChooseNothing) {
  for (const auto& kind : overlayKinds()) {
    SCOPED_TRACE(kind.group);
    StagedOverlay staged(kind);
    auto& stage = staged.stage;
    auto& overlay = staged.overlay;
    kind.watch(stage, *overlay);
    stage.clearJournal();

    stage.tapUpper();
    stage.tapLower();
    EXPECT_EQ(stage.tapsBeneath(), 2);
    EXPECT_TRUE(stage.journal().empty());
  }
}

TEST(OverlayFamily, ASecondChoiceDuringTheFadeOutIsSwallowed) {
  for (const auto& kind : overlayKinds()) {
    SCOPED_TRACE(kind.group);
    StagedOverlay staged(kind);
    auto& stage = staged.stage;
    auto& overlay = staged.overlay;
    kind.request(stage, *overlay);
    stage.settle();
    kind.watch(stage, *overlay);

    ASSERT_TRUE(stage.tapLower());
    EXPECT_EQ(stage.journalLinesWith(kind.lowerTaken).size(), 1u);
    stage.clearJournal();
    for (int frame = 0; frame < 4; ++frame) {
      ASSERT_GT(overlay->alpha, 0) << "still fading out, so still taking taps";
      EXPECT_TRUE(stage.tapLower());
      EXPECT_TRUE(stage.tapUpper());
      stage.frames(1);
    }
    EXPECT_TRUE(stage.journal().empty()) << "no line, no event: the taps chose nothing";
    EXPECT_EQ(stage.tapsBeneath(), 0);
    stage.settle();
    EXPECT_DOUBLE_EQ(overlay->alpha, 0);
  }
}

TEST(OverlayFamily, ATapSoonAfterItIsAskedForIsSwallowedAndChoosesNothing) {
  for (const auto& kind : overlayKinds()) {
    SCOPED_TRACE(kind.group);
    StagedOverlay staged(kind);
    auto& stage = staged.stage;
    auto& overlay = staged.overlay;
    kind.watch(stage, *overlay);
    kind.request(stage, *overlay);
    stage.clearJournal();
    // A human double tap's second tap comes 100 to 250 ms after the first:
    // fading in, then shown but just asked for, the overlay takes such taps
    // and makes no choice.
    int frames = 0;
    for (stage.frames(1); frames < 17; stage.frames(1), ++frames) {  // to 283 ms
      ASSERT_GT(overlay->alpha, 0);
      EXPECT_TRUE(stage.tapLower()) << "the overlay takes the tap";
      EXPECT_TRUE(stage.tapUpper());
    }
    EXPECT_TRUE(stage.journal().empty()) << "a choice not yet seen is no choice";
    EXPECT_EQ(stage.tapsBeneath(), 0);
    stage.settle();
    ASSERT_DOUBLE_EQ(overlay->alpha, 1);
    ASSERT_TRUE(stage.tapLower());
    EXPECT_EQ(stage.journalLinesWith(kind.lowerTaken).size(), 1u) << "once shown, a tap chooses";
  }
}

TEST(OverlayFamily, AShippedBuildWritesNoneOfTheirLines) {
  for (const auto& kind : overlayKinds()) {
    SCOPED_TRACE(kind.group);
    StagedOverlay staged(kind, /*debug=*/false);
    auto& stage = staged.stage;
    auto& overlay = staged.overlay;
    kind.request(stage, *overlay);
    stage.settle();
    stage.tapUpper();
    stage.tapLower();
    stage.settle();
    EXPECT_TRUE(stage.journal().empty());
  }
}

}  // namespace
}  // namespace nt::test
