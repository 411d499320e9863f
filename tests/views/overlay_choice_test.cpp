// The arrest, hideout and end-game overlays: the upper option only closes,
// the lower one runs its controller operation to the end before the fade,
// and the hideout overlay offers Enter Hideout only when asked to.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "views/overlay_support/overlay_stage.h"
#include "views/overlays/arrest_overlay.h"
#include "views/overlays/end_game_overlay.h"
#include "views/overlays/hideout_overlay.h"

namespace nt::test {
namespace {

using Factory = std::function<views::TwoChoiceOverlayPtr(Runtime&, game::Controller&)>;
using Toggle = void (*)(game::Controller&, bool enabled);

// Sends the toggle event as the controller would, with `enabled` where it has one.
template <class E>
void toggle(game::Controller& controller, bool enabled) {
  if constexpr (requires(E e) { e.enabled; }) controller.events().send(E{enabled});
  else controller.events().send(E{});
}

struct ChoiceCase {
  const char* module;  // as the debug lines spell it
  Factory make;
  Toggle toggleEvent;
  const char* chosenLine;
  // The journal line the lower option's operation leaves last.
  const char* operationDone;
};

const ChoiceCase kCases[] = {
    {"createArrestOverlay", views::createArrestOverlay, toggle<game::ToggleArrestOverlay>,
     "[createArrestOverlay][buttonArrest] Jack Arrested", "event enableOverlay"},
    {"createhideoutOverlay", views::createHideoutOverlay, toggle<game::EnableHideout>,
     "[createhideoutOverlay][buttonHideout] Jack Entered hideout", "event toggleMovementSheet"},
    {"createEndGameOverlay", views::createEndGameOverlay, toggle<game::ToggleEndGameOverlay>,
     "[createEndGameOverlay][buttonEndGame] End Game", "event enableOverlay"},
};

// The events of endGame and enterHideout that tell them apart and end them.
const std::vector<std::string> kOperationEvents{"setNight", "toggleRound", "toggleMovementSheet", "enableOverlay"};

struct ChoiceStage {
  OverlayStage stage;
  views::TwoChoiceOverlayPtr overlay;
  std::string showLine, hideLine;

  explicit ChoiceStage(const ChoiceCase& c)
      : showLine(std::string("[") + c.module + "][toggleOverlay] Show Overlay"),
        hideLine(std::string("[") + c.module + "][toggleOverlay] Hide Overlay") {
    stage.beginFirstNight();
    overlay = c.make(stage.runtime(), stage.controller());
    stage.place(overlay);
    stage.journalGameEvents(kOperationEvents);
    ask(c.toggleEvent);
  }
  void ask(Toggle event, bool enabled = true) {
    event(stage.controller(), enabled);
    stage.settle();
  }
};

TEST(ChoiceOverlays, TheUpperOptionOnlyCloses) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.module);
    ChoiceStage s(c);
    ASSERT_DOUBLE_EQ(s.overlay->alpha, 1);
    s.stage.clearJournal();
    EXPECT_TRUE(s.stage.tapUpper());
    EXPECT_EQ(s.stage.journal(), std::vector<std::string>{s.hideLine});
    EXPECT_EQ(s.stage.controller().night(), 1);
    s.stage.settle();
    EXPECT_DOUBLE_EQ(s.overlay->alpha, 0);
    EXPECT_EQ(s.stage.tapsBeneath(), 0);
  }
}

TEST(ChoiceOverlays, TheLowerOptionRunsItsOperationOnceThenCloses) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.module);
    ChoiceStage s(c);
    s.stage.clearJournal();
    EXPECT_TRUE(s.stage.tapLower());
    const auto& j = s.stage.journal();
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j.front(), c.chosenLine);
    EXPECT_EQ(j.back(), s.hideLine) << "the fade starts only after the operation's last event";
    EXPECT_EQ(j[j.size() - 2].rfind(c.operationDone, 0), 0u) << j[j.size() - 2];
    EXPECT_EQ(s.stage.journalLinesWith("event toggleMovementSheet").size(), 1u) << "the operation ran once";
    s.stage.settle();
    EXPECT_DOUBLE_EQ(s.overlay->alpha, 0);
  }
}

TEST(ChoiceOverlays, ArrestAndEndGameEndTheGameEnterHideoutEndsTheNight) {
  for (const ChoiceCase* c : {&kCases[0], &kCases[2]}) {
    SCOPED_TRACE(c->module);
    ChoiceStage s(*c);
    const auto history = s.stage.documents() / s.stage.runtime().build().historyFileName();
    ASSERT_FALSE(std::filesystem::exists(history));
    s.stage.tapLower();
    EXPECT_TRUE(std::filesystem::exists(history)) << "the finished game is kept for the replay";
    EXPECT_TRUE(s.stage.journalLinesWith("event setNight").empty());
  }
  ChoiceStage s(kCases[1]);
  s.stage.tapLower();
  EXPECT_EQ(s.stage.controller().night(), 2);
  EXPECT_EQ(s.stage.journalLinesWith("event toggleRound"),
            std::vector<std::string>{"event toggleRound {\"winner\":\"jack\"}"});
  EXPECT_TRUE(s.stage.journalLinesWith("event enableOverlay").empty()) << "the game goes on";
}

TEST(HideoutOverlay, EnterHideoutIsOfferedOnlyWhenTheRequestSaysSo) {
  ChoiceStage s(kCases[1]);
  EXPECT_DOUBLE_EQ(s.overlay->lowerText().alpha, 1);
  s.ask(toggle<game::EnableHideout>);  // a second request while shown closes it, whatever it says
  ASSERT_DOUBLE_EQ(s.overlay->alpha, 0);

  s.ask(toggle<game::EnableHideout>, /*enabled=*/false);
  ASSERT_DOUBLE_EQ(s.overlay->alpha, 1);
  EXPECT_DOUBLE_EQ(s.overlay->lowerText().alpha, 0.5);
  s.stage.clearJournal();
  EXPECT_TRUE(s.stage.tapLower()) << "taken, though it does nothing";
  s.stage.settle();
  EXPECT_TRUE(s.stage.journal().empty());
  EXPECT_DOUBLE_EQ(s.overlay->alpha, 1);
  EXPECT_EQ(s.stage.controller().night(), 1);
  EXPECT_EQ(s.stage.tapsBeneath(), 0);

  s.stage.tapUpper();  // Keep Running still closes it
  s.stage.settle();
  EXPECT_DOUBLE_EQ(s.overlay->alpha, 0);

  // The next showing decides afresh.
  s.ask(toggle<game::EnableHideout>);
  EXPECT_DOUBLE_EQ(s.overlay->lowerText().alpha, 1);
  s.ask(toggle<game::EnableHideout>, false);  // closes it and leaves the offer as it was
  EXPECT_DOUBLE_EQ(s.overlay->alpha, 0);
  EXPECT_DOUBLE_EQ(s.overlay->lowerText().alpha, 1);
}

TEST(ChoiceOverlays, TheyWriteTheirShowAndHideLines) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.module);
    ChoiceStage s(c);
    s.ask(c.toggleEvent);
    EXPECT_EQ(s.stage.journalLinesWith(std::string("[") + c.module + "]"),
              (std::vector<std::string>{s.showLine, s.hideLine}));
  }
}

}  // namespace
}  // namespace nt::test
