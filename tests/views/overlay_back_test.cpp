// The back key over each overlay: the end-game question answers Keep
// Playing, the New Game / Resume Game prompt closes with no choice made, and
// over the choices that are the player's to make (WAIT or KILL, CLUE or
// ARREST, Keep Running or Enter Hideout) it does nothing. In every case the
// screen beneath (the board's back button) does not get the key while an
// overlay is shown, and gets it again once the overlay is hidden.
#include <gtest/gtest.h>

#include <map>

#include "views/overlay_support/overlay_kinds.h"
#include "views/overlay_support/overlay_stage.h"

namespace nt::test {
namespace {

enum class Meaning { Nothing, ClosesChoosingNothing };

const std::map<std::string, Meaning> kMeaning{
    {"overlay.wait", Meaning::Nothing},
    {"overlay.arrest", Meaning::Nothing},
    {"overlay.hideout", Meaning::Nothing},
    {"overlay.endGame", Meaning::ClosesChoosingNothing},  // Keep Playing
    {"overlay.resume", Meaning::ClosesChoosingNothing},
};

struct Beneath {
  explicit Beneath(Runtime& runtime)
      : entry(runtime.backActions().push([this] {
          ++presses;
          return true;
        })) {}
  int presses = 0;
  BackEntry entry;
};

TEST(OverlayBack, TheKeyMeansWhatBackMeansOnEachOverlayAndNothingBeneathGetsIt) {
  ASSERT_EQ(kMeaning.size(), overlayKinds().size()) << "every overlay has its meaning here";
  for (const auto& kind : overlayKinds()) {
    SCOPED_TRACE(kind.group);
    OverlayStage stage;
    stage.beginFirstNight();
    Beneath beneath(stage.runtime());
    auto overlay = kind.make(stage);
    stage.place(overlay);
    kind.watch(stage, *overlay);
    kind.request(stage, *overlay);
    stage.settle();
    ASSERT_DOUBLE_EQ(overlay->alpha, 1);
    stage.clearJournal();

    const bool closes = kMeaning.at(kind.group) == Meaning::ClosesChoosingNothing;
    EXPECT_EQ(stage.runtime().backActions().press(), closes);
    stage.settle();
    EXPECT_EQ(beneath.presses, 0) << "the overlay lies over the screen's own back";
    EXPECT_TRUE(stage.journalLinesWith(kind.lowerTaken).empty()) << "the lower option is never the key's";
    if (closes) {
      EXPECT_DOUBLE_EQ(overlay->alpha, 0);
      EXPECT_EQ(stage.journalLinesWith("Hide Overlay").size(), 1u);
      EXPECT_TRUE(stage.journalLinesWith("startGame").empty()) << "closing the prompt starts no game";
      EXPECT_TRUE(stage.runtime().backActions().press()) << "hidden, it hands the key back";
      EXPECT_EQ(beneath.presses, 1);
    } else {
      EXPECT_DOUBLE_EQ(overlay->alpha, 1) << "still the player's choice";
      EXPECT_TRUE(stage.journal().empty());
      EXPECT_FALSE(stage.runtime().backActions().press()) << "pressed again, still nothing";
      EXPECT_EQ(beneath.presses, 0);
    }
  }
}

TEST(OverlayBack, KeepPlayingByTheKeyIsHeldOffAsATapIs) {
  for (const auto& kind : overlayKinds()) {
    if (kind.group != "overlay.endGame") continue;
    OverlayStage stage;
    stage.beginFirstNight();
    Beneath beneath(stage.runtime());
    auto overlay = kind.make(stage);
    stage.place(overlay);
    kind.request(stage, *overlay);
    stage.frames(6);  // fully shown, but asked for only 100 ms ago
    ASSERT_DOUBLE_EQ(overlay->alpha, 1);
    EXPECT_FALSE(stage.runtime().backActions().press()) << "a second press of a double press chooses nothing";
    stage.settle();
    EXPECT_DOUBLE_EQ(overlay->alpha, 1);
    EXPECT_EQ(beneath.presses, 0);
    EXPECT_TRUE(stage.runtime().backActions().press());
    stage.settle();
    EXPECT_DOUBLE_EQ(overlay->alpha, 0);
  }
}

TEST(OverlayBack, AnOverlayDroppedWhileShownTakesItsMeaningWithIt) {
  for (const auto& kind : overlayKinds()) {
    SCOPED_TRACE(kind.group);
    OverlayStage stage;
    stage.beginFirstNight();
    Beneath beneath(stage.runtime());
    {
      auto overlay = kind.make(stage);
      stage.place(overlay);
      kind.request(stage, *overlay);
      stage.settle();
      overlay->removeSelf();
    }
    EXPECT_TRUE(stage.runtime().backActions().press());
    EXPECT_EQ(beneath.presses, 1);
  }
}

}  // namespace
}  // namespace nt::test
