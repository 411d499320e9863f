// What holds for all five overlays alike: how they are laid out and made,
// that hidden ones are out of the way, that one tap is one choice, and that
// a shipped build writes none of their lines.
#include <gtest/gtest.h>

#include "views/overlay_support/overlay_kinds.h"
#include "views/overlay_support/overlay_stage.h"

namespace nt::test {
namespace {

// The content area is 480 by 320, so its middle is at (240, 160) and the two option texts stand at
// y 120 and y 200.
constexpr double kW = OverlayStage::kWidth;
constexpr double kH = OverlayStage::kHeight;

// Compares edge by edge, so a failure names the edge that is off. EXPECT_DOUBLE_EQ forgives
// rounding error only.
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
    // No night is begun on this stage, so a line in the journal could only come from setting the
    // stage up or from making and placing the overlay.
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
    // Both pointers are dereferenced below, so a pad that is not found has to end the test here.
    // ASSERT returns from the whole test, which means the kinds after this one are not checked in
    // that run.
    ASSERT_TRUE(upper && lower);
    // Each pad covers its text with room to spare, is a fingertip at least,
    // and keeps to its side of the middle, where "or" stands.
    for (auto [pad, option] : {std::pair<DisplayObject*, const Text*>{upper, &overlay->upperText()},
                               {lower, &overlay->lowerText()}}) {
      const Bounds p = pad->contentBounds(), t = option->contentBounds();
      EXPECT_LT(p.xMin, t.xMin);
      EXPECT_GT(p.xMax, t.xMax);
      EXPECT_LT(p.yMin, t.yMin);
      EXPECT_GT(p.yMax, t.yMax);
      EXPECT_GE(p.xMax - p.xMin, 44);
      EXPECT_GE(p.yMax - p.yMin, 44);
      EXPECT_NEAR((p.xMin + p.xMax) / 2, kW / 2, 1e-9);
    }
    // With a height of 320 the upper pad must end above y 152 and the lower one begin below y 168.
    // That leaves a strip of more than 16 around the middle that belongs to neither choice.
    EXPECT_LT(upper->contentBounds().yMax, kH / 2 - 8);
    EXPECT_GT(lower->contentBounds().yMin, kH / 2 + 8);
    // Above everything else of the overlay, so no text decides where a tap goes.
    EXPECT_GE(overlay->indexOf(upper).value(), overlay->numChildren() - 2);
    // Two different children that both sit at numChildren() - 2 or later can only be the last two,
    // and their order between themselves is left open.
    EXPECT_GE(overlay->indexOf(lower).value(), overlay->numChildren() - 2);
  }
}

// An overlay of one kind placed on a stage whose first night has begun.
struct StagedOverlay {
  explicit StagedOverlay(const OverlayKind& kind, bool debug = true) : stage(debug) {
    // The night has to begin before the overlay exists. A night start asks for the wait overlay,
    // so one made earlier would already be on its way up, and the test's own request would then
    // toggle it back to hidden.
    stage.beginFirstNight();
    overlay = kind.make(stage);
    stage.place(overlay);
  }
  // Declared before the overlay, so the stage is built first and is still alive when this handle
  // on the overlay is released.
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

    // The results of these taps are not checked because they would prove nothing: the catcher
    // consumes a tap just as an overlay does. Only the count of taps beneath tells the two apart.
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
    // Settling runs 24 frames, 400 ms, which covers both the 80 ms fade and the 300 ms before a
    // choice is accepted. Without it the first tap below would be swallowed.
    stage.settle();
    kind.watch(stage, *overlay);

    ASSERT_TRUE(stage.tapLower());
    EXPECT_EQ(stage.journalLinesWith(kind.lowerTaken).size(), 1u);
    stage.clearJournal();
    // The taps fall at 0, 16.7, 33.3 and 50 ms of the 80 ms fade-out, so each pair still meets a
    // partly visible overlay. Once the opacity is 0 they would reach the catcher instead.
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
    // Cleared only after the request, whose own lines and events would otherwise fail the check
    // for an empty journal. The watching starts earlier, so a choice made too soon would be seen.
    stage.clearJournal();
    // A human double tap's second tap comes 100 to 250 ms after the first:
    // fading in, then shown but just asked for, the overlay takes such taps
    // and makes no choice.
    int frames = 0;
    // One frame runs before the first taps because a fade moves nothing in the frame it starts: at
    // opacity 0 the overlay would let them through. The body then runs 17 times, from 16.7 ms to
    // 17 × 16.7 = 283 ms, which stays inside the 300 ms in which no choice is accepted.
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

TEST(OverlayFamily, ATapBesideBothOptionsIsSwallowedAndChoosesNothing) {
  struct Stray {
    const char* what;
    double x, y;
  };
  // These come to y 120 and y 200, so the last stray below lands at (200 + 320) / 2 = 260.
  const double upperY = kH / 2 - OverlayStage::kOptionOffset;
  const double lowerY = kH / 2 + OverlayStage::kOptionOffset;
  const Stray strays[] = {
      {"the top-left corner", 0, 0},
      {"the bottom-right corner", kW, kH},
      {"high in the upper half, above the upper option", kW / 2, kH / 8},
      {"low in the lower half, below the lower option", kW / 2, kH * 7 / 8},
      {"on \"or\" at the middle", kW / 2, kH / 2},
      {"on the middle line, left of \"or\"", kW / 2 - 40, kH / 2},
      {"level with the upper option, near the left edge", 20, upperY},
      {"level with the lower option, near the right edge", kW - 20, lowerY},
      {"half way between the lower option and the bottom", kW / 2, (lowerY + kH) / 2},
  };
  for (const auto& kind : overlayKinds()) {
    // Each stray gets its own stage and overlay, 45 in all, so a stray that wrongly closes one
    // overlay cannot spoil the check of the next.
    for (const auto& stray : strays) {
      SCOPED_TRACE(kind.group + ": " + stray.what);
      StagedOverlay staged(kind);
      auto& stage = staged.stage;
      kind.request(stage, *staged.overlay);
      stage.settle();
      kind.watch(stage, *staged.overlay);
      stage.clearJournal();
      EXPECT_TRUE(stage.runtime().input().tap(stray.x, stray.y)) << "the veil takes the tap";
      // Gives a wrongly accepted choice time to finish its fade-out, so that it would show in the
      // opacity as well as in the journal.
      stage.settle();
      EXPECT_TRUE(stage.journal().empty()) << "no line, no event: nothing was chosen";
      EXPECT_EQ(stage.tapsBeneath(), 0);
      EXPECT_DOUBLE_EQ(staged.overlay->alpha, 1) << "still asking";
    }
  }
}

TEST(OverlayFamily, ATapAnywhereOnAnOptionsPadChoosesIt) {
  for (const auto& kind : overlayKinds()) {
    // This overlay is only measured, never shown. The bounds are taken from it once, and every
    // spot is then tapped on a fresh overlay of the same kind, because the first accepted tap
    // closes the one it hits.
    StagedOverlay probe(kind);
    DisplayObject* pad = findNamed(*probe.overlay, kind.lowerArea);
    ASSERT_TRUE(pad);
    const Bounds b = pad->contentBounds();
    // Half a unit inside each corner, so the result does not hang on whether a pad's exact edge
    // counts as part of it.
    const double inset = 0.5;
    const std::pair<double, double> spots[] = {{b.xMin + inset, b.yMin + inset},
                                               {b.xMax - inset, b.yMin + inset},
                                               {b.xMin + inset, b.yMax - inset},
                                               {b.xMax - inset, b.yMax - inset}};
    for (auto [x, y] : spots) {
      SCOPED_TRACE(kind.group + " at " + std::to_string(x) + ", " + std::to_string(y));
      StagedOverlay staged(kind);
      auto& stage = staged.stage;
      kind.request(stage, *staged.overlay);
      stage.settle();
      kind.watch(stage, *staged.overlay);
      EXPECT_TRUE(stage.runtime().input().tap(x, y));
      EXPECT_EQ(stage.journalLinesWith(kind.lowerTaken).size(), 1u);
    }
  }
}

TEST(OverlayFamily, AShippedBuildWritesNoneOfTheirLines) {
  for (const auto& kind : overlayKinds()) {
    SCOPED_TRACE(kind.group);
    // Nothing is watched here, so the journal can receive console lines only. It is not cleared
    // either, so beginning the night and making the overlay must be silent too.
    StagedOverlay staged(kind, /*debug=*/false);
    auto& stage = staged.stage;
    auto& overlay = staged.overlay;
    kind.request(stage, *overlay);
    stage.settle();
    // Both halves are tapped because the kinds differ: the resume overlay closes on the upper
    // choice, while the wait overlay stays up until the lower one.
    stage.tapUpper();
    stage.tapLower();
    stage.settle();
    EXPECT_TRUE(stage.journal().empty());
  }
}

}  // namespace
}  // namespace nt::test
