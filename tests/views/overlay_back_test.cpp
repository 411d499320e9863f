// The back key over each overlay: the end-game question answers Keep
// Playing, the New Game / Resume Game prompt closes with no choice made, and
// over the choices that are the player's to make (WAIT or KILL, CLUE or
// ARREST, Keep Running or Enter Hideout) it does nothing. In every case the
// screen beneath (the board's back button) does not get the key while an
// overlay is shown, and gets it again once the overlay is hidden.
#include <gtest/gtest.h>

#include <algorithm>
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

// An overlay of one kind over a screen whose own back counts its presses.
struct OverScreen {
  explicit OverScreen(const OverlayKind& of) : kind(of) {
    stage.beginFirstNight();
    beneath = stage.runtime().backActions().push([this] {
      ++pressesBeneath;
      return true;
    });
    overlay = kind.make(stage);
    stage.place(overlay);
  }
  void request() { kind.request(stage, *overlay); }
  bool press() { return stage.runtime().backActions().press(); }

  const OverlayKind& kind;
  OverlayStage stage;
  int pressesBeneath = 0;
  BackEntry beneath;
  views::TwoChoiceOverlayPtr overlay;
};

TEST(OverlayBack, TheKeyMeansWhatBackMeansOnEachOverlayAndNothingBeneathGetsIt) {
  ASSERT_EQ(kMeaning.size(), overlayKinds().size()) << "every overlay has its meaning here";
  for (const auto& kind : overlayKinds()) {
    SCOPED_TRACE(kind.group);
    OverScreen s(kind);
    kind.watch(s.stage, *s.overlay);
    s.request();
    s.stage.settle();
    ASSERT_DOUBLE_EQ(s.overlay->alpha, 1);
    s.stage.clearJournal();

    const bool closes = kMeaning.at(kind.group) == Meaning::ClosesChoosingNothing;
    EXPECT_EQ(s.press(), closes);
    s.stage.settle();
    EXPECT_EQ(s.pressesBeneath, 0) << "the overlay lies over the screen's own back";
    EXPECT_TRUE(s.stage.journalLinesWith(kind.lowerTaken).empty()) << "the lower option is never the key's";
    if (closes) {
      EXPECT_DOUBLE_EQ(s.overlay->alpha, 0);
      EXPECT_EQ(s.stage.journalLinesWith("Hide Overlay").size(), 1u);
      EXPECT_TRUE(s.stage.journalLinesWith("startGame").empty()) << "closing the prompt starts no game";
      EXPECT_TRUE(s.press()) << "hidden, it hands the key back";
      EXPECT_EQ(s.pressesBeneath, 1);
    } else {
      EXPECT_DOUBLE_EQ(s.overlay->alpha, 1) << "still the player's choice";
      EXPECT_TRUE(s.stage.journal().empty());
      EXPECT_FALSE(s.press()) << "pressed again, still nothing";
      EXPECT_EQ(s.pressesBeneath, 0);
    }
  }
}

TEST(OverlayBack, KeepPlayingByTheKeyIsHeldOffAsATapIs) {
  const auto endGame = std::find_if(overlayKinds().begin(), overlayKinds().end(),
                                    [](const OverlayKind& k) { return k.group == "overlay.endGame"; });
  ASSERT_NE(endGame, overlayKinds().end());
  OverScreen s(*endGame);
  s.request();
  s.stage.frames(6);  // fully shown, but asked for only 100 ms ago
  ASSERT_DOUBLE_EQ(s.overlay->alpha, 1);
  EXPECT_FALSE(s.press()) << "a second press of a double press chooses nothing";
  s.stage.settle();
  EXPECT_DOUBLE_EQ(s.overlay->alpha, 1);
  EXPECT_EQ(s.pressesBeneath, 0);
  EXPECT_TRUE(s.press());
  s.stage.settle();
  EXPECT_DOUBLE_EQ(s.overlay->alpha, 0);
}

TEST(OverlayBack, AnOverlayDroppedWhileShownTakesItsMeaningWithIt) {
  for (const auto& kind : overlayKinds()) {
    SCOPED_TRACE(kind.group);
    OverScreen s(kind);
    s.request();
    s.stage.settle();
    s.overlay->removeSelf();
    s.overlay.reset();
    EXPECT_TRUE(s.press());
    EXPECT_EQ(s.pressesBeneath, 1);
  }
}

}  // namespace
}  // namespace nt::test
