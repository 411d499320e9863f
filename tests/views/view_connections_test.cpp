// Every view hears the controller through connections it holds: a view that
// is dropped takes its handlers with it, however long the controller lives.
#include <gtest/gtest.h>

#include <functional>

#include "views/hud_support/hud_world.h"
#include "views/map_view.h"
#include "views/movement_sheet.h"
#include "views/overlays/arrest_overlay.h"
#include "views/overlays/end_game_overlay.h"
#include "views/overlays/hideout_overlay.h"
#include "views/overlays/wait_overlay.h"
#include "views/user_hud.h"

namespace nt::views {
namespace {

using testing::HudWorld;

// One row of the parameterized test: how to build a view, and how to count the controller's
// handlers for one event type that view listens to.
struct ViewCase {
  const char* view;
  std::function<DisplayObjectPtr(Runtime&, game::Controller&)> make;
  // How many handlers one of the events the view hears has.
  std::function<std::size_t(game::Controller&)> handlers;
};

// The last argument is there only so that E can be deduced; its value is discarded, so the numbers
// and flags passed in the table below have no effect on the count.
template <class E>
ViewCase viewCase(const char* view, std::function<DisplayObjectPtr(Runtime&, game::Controller&)> make, E) {
  return {view, std::move(make), [](game::Controller& c) { return c.events().listenerCount<E>(); }};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewCase; failures then print the view's name instead of raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.view; }

class ViewConnections : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewConnections, ADroppedViewLeavesNoHandlerBehind) {
  const ViewCase& c = GetParam();
  HudWorld world({.withSheet = false});
  game::Controller& controller = *world.controller;
  // Taken before any view exists, so handlers the world registered itself do not count against the
  // view.
  const std::size_t before = c.handlers(controller);
  std::weak_ptr<DisplayObject> watched;
  // Repeating shows a leak as growth: with a baseline of 1, each round must see 2, while a handler
  // left by round 0 would make round 1 see 3.
  for (int round = 0; round < 3; ++round) {
    auto view = c.make(*world.runtime, controller);
    // A weak reference does not prolong the view's life; the only strong one held here ends with
    // the loop body.
    watched = view;
    EXPECT_EQ(c.handlers(controller), before + 1) << "round " << round;
  }
  // Checked first and fatally, since a view that is still alive would rightly keep its handler and
  // make the count below misleading.
  ASSERT_TRUE(watched.expired()) << "something else keeps the view";
  EXPECT_EQ(c.handlers(controller), before) << "handlers of dropped views stayed";
}

// The last lambda turns each view string into the test name suffix, so the strings must be unique
// and free of spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewConnections,
    ::testing::Values(
        viewCase("map", [](Runtime& r, game::Controller& c) { return DisplayObjectPtr(createMap(r, c)); },
                 game::PlaceToken{}),
        viewCase("hud", [](Runtime& r, game::Controller& c) { return DisplayObjectPtr(createUserHud(r, c)); },
                 game::SetNight{2}),
        viewCase("sheet",
                 [](Runtime& r, game::Controller& c) { return DisplayObjectPtr(createMovementSheet(r, c, false)); },
                 game::SetHideout{12}),
        viewCase("wait", [](Runtime& r, game::Controller& c) { return DisplayObjectPtr(createWaitOverlay(r, c)); },
                 game::ToggleActionOverlay{true}),
        viewCase("arrest", [](Runtime& r, game::Controller& c) { return DisplayObjectPtr(createArrestOverlay(r, c)); },
                 game::ToggleArrestOverlay{true}),
        viewCase("hideout",
                 [](Runtime& r, game::Controller& c) { return DisplayObjectPtr(createHideoutOverlay(r, c)); },
                 game::EnableHideout{true}),
        viewCase("endGame",
                 [](Runtime& r, game::Controller& c) { return DisplayObjectPtr(createEndGameOverlay(r, c)); },
                 game::ToggleEndGameOverlay{true})),
    [](const auto& info) { return std::string(info.param.view); });

}  // namespace
}  // namespace nt::views
