// The HUD's word on a refused tap: which refusal says what, for how long on
// the frame clock, and that a reason shown covers nothing that takes taps.
#include <gtest/gtest.h>

#include "views/map_support/map_world.h"
#include "views/refusal_text.h"
#include "views/user_hud.h"

namespace nt::views::testing {
namespace {

// The HUD is declared after the map world because its initialiser uses that world's runtime and
// controller, and members are built in declaration order.
struct ReasonWorld {
  MapWorld w;
  std::shared_ptr<UserHud> hud = createUserHud(*w.runtime, *w.controller);

  ReasonWorld() {
    hud->explainRefusals(*w.map, hud);
    w.runtime->stage().insert(hud);
  }
  // Searches the HUD's direct children only, not deeper ones. A missing name throws, so callers
  // get a reference they need not check.
  DisplayObject& named(const std::string& name) const {
    for (const auto& child : hud->children())
      if (child->name == name) return *child;
    throw std::runtime_error("no " + name);
  }
  // Both casts are unchecked: "hud.reason" has to stay a Group and "hud.reasonText" a Text, or
  // this reads the wrong type.
  const Text& reasonText() const {
    for (const auto& child : static_cast<Group&>(named("hud.reason")).children())
      if (child->name == "hud.reasonText") return static_cast<const Text&>(*child);
    throw std::runtime_error("no hud.reasonText");
  }
  double shown() const { return named("hud.reason").alpha; }
  // Rounds to the nearest frame at 60 a second: 1300 ms gives 78 frames and 250 ms gives 15.
  void stepMs(double ms) { w.frames(static_cast<int>(ms * 60 / 1000 + 0.5)); }
};

TEST(HudReason, ARefusedTapSaysWhyAndAnAcceptedOneSaysNothing) {
  struct Case {
    const char* what;
    // A function rather than an area, because the area exists only once the case's own world has
    // been built.
    std::function<SpotArea&(MapWorld&)> spot;
    const char* says;  // null: nothing shown
  };
  const Case cases[] = {
      {"a JackSpot Jack cannot reach", [](MapWorld& w) -> SpotArea& { return w.jackSpot(1); }, "Too far"},
      {"where Jack stands", [](MapWorld& w) -> SpotArea& { return w.jackSpot(7); }, "Already there"},
      {"a crossing on Jack's turn", [](MapWorld& w) -> SpotArea& { return w.crossing(12); }, "Not your turn"},
      {"a JackSpot Jack can reach", [](MapWorld& w) -> SpotArea& { return w.jackSpot(8); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReasonWorld r;
    ASSERT_NO_FATAL_FAILURE(r.w.jackToMoveFrom(7));
    SpotArea& spot = c.spot(r.w);
    // A refused tap is still consumed, so true is expected in all four cases and only the reason
    // tells them apart.
    EXPECT_TRUE(r.w.tap(spot));
    r.w.frames(1);
    if (c.says) {
      EXPECT_EQ(r.shown(), 1.0);
      EXPECT_EQ(r.reasonText().text(), c.says);
    } else {
      EXPECT_EQ(r.shown(), 0.0);
    }
  }
}

TEST(HudReason, AReasonShowsForOneAndAHalfSecondsAndANewOneStartsAgain) {
  ReasonWorld r;
  r.hud->showReason("Too far");
  r.stepMs(1300);
  EXPECT_EQ(r.shown(), 1.0) << "still readable";
  // 78 and 15 frames make 93, or 1550 ms, just past the limit.
  r.stepMs(250);
  EXPECT_EQ(r.shown(), 0.0) << "gone after about 1.5 s";

  r.hud->showReason("Too far");
  r.stepMs(1000);
  r.hud->showReason("No steps left");
  // Now 2000 ms after the first reason but only 1000 ms after the second, so a timer left over
  // from the first would already have hidden the text.
  r.stepMs(1000);
  EXPECT_EQ(r.shown(), 1.0) << "the second reason has its own 1.5 s";
  EXPECT_EQ(r.reasonText().text(), "No steps left");
  r.stepMs(600);
  EXPECT_EQ(r.shown(), 0.0);

  r.hud->showReason("");
  r.w.frames(1);
  EXPECT_EQ(r.shown(), 0.0) << "an empty reason says nothing";
}

TEST(HudReason, TheReasonCoversNoButtonsTaps) {
  ReasonWorld r;
  ASSERT_NO_FATAL_FAILURE(r.w.chooseHideout(10));
  ASSERT_NO_FATAL_FAILURE(r.w.strike(4));
  r.w.settle();
  r.hud->showReason("A detective blocks the way");
  // Recording has to start before the tap; the returned list fills as events arrive.
  auto& toggles = r.w.record("toggleAlley");
  const Bounds alley = r.named("hud.alley").contentBounds();
  // Tapping by coordinates goes through hit testing, so anything above the button that took taps
  // would get this one instead.
  EXPECT_TRUE(r.w.tapAt({(alley.xMin + alley.xMax) / 2, (alley.yMin + alley.yMax) / 2}));
  EXPECT_EQ(toggles.size(), 1u) << "the alley button under the reason still takes its tap";
}

TEST(RefusalText, EveryRefusalOfATapOnTheMapSaysSomethingButASearch) {
  using game::Refusal;
  using game::Side;
  for (Refusal why : {Refusal::OtherSidesTurn, Refusal::NoActiveDetective, Refusal::TurnUsed, Refusal::NoRoute,
                      Refusal::CrimeScene, Refusal::Blocked, Refusal::StandsThere}) {
    EXPECT_FALSE(refusalText(Side::Detective, why).empty()) << static_cast<int>(why);
    // Jack paired with OtherSidesTurn is the one combination left out here; it is expected to be
    // empty below.
    if (why != Refusal::OtherSidesTurn) {
      EXPECT_FALSE(refusalText(Side::Jack, why).empty()) << static_cast<int>(why);
    }
  }
  EXPECT_TRUE(refusalText(Side::Jack, Refusal::OtherSidesTurn).empty()) << "a search answers for itself";
}

}  // namespace
}  // namespace nt::views::testing
