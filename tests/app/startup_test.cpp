// Start-up and the app services: the logger's silence outside debug builds,
// and the uncaught-error hook that keeps the app taking taps.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_services.h"
#include "app/startup.h"
#include "framework/runtime.h"
#include "framework/shapes.h"
#include "settings/style.h"

namespace nt::app {
namespace {

// Collects what a console writes, one entry per line. The console's callback holds a pointer to
// this object, so the object must stay in place for as long as the console is used.
struct Lines {
  std::vector<std::string> lines;
  Console console() {
    return Console([this](std::string_view l) { lines.emplace_back(l); });
  }
};

TEST(AppLogger, WritesNothingWithDebugOffAndStillGivesTrue) {
  Lines out;
  const Console console = out.console();
  const settings::BuildSettings build{.debug = false};
  const AppServices services(build, console);
  EXPECT_TRUE(services.logger(nlohmann::json::array({"Handling the unhandled error", "boom"})));
  EXPECT_TRUE(services.logger("a text"));
  EXPECT_TRUE(out.lines.empty());
}

TEST(AppLogger, WithDebugOnWritesTheListInItsDumpForm) {
  Lines out;
  const Console console = out.console();
  const settings::BuildSettings build{.debug = true};
  const AppServices services(build, console);
  EXPECT_TRUE(services.logger(nlohmann::json::array({"Handling the unhandled error", "boom"})));
  // A list of two entries takes five lines: an opening line, one line per entry numbered from 1,
  // the closing brace and an empty line. The later tests rely on this layout when they look for a
  // message at "[2]".
  ASSERT_EQ(out.lines.size(), 5u);
  // Only the end of the opening line is checked; what stands before the brace is left open.
  EXPECT_TRUE(out.lines[0].ends_with(" {")) << out.lines[0];
  EXPECT_EQ(out.lines[1], "  [1] => \"Handling the unhandled error\"");
  EXPECT_EQ(out.lines[2], "  [2] => \"boom\"");
  EXPECT_EQ(out.lines[3], "}");
  EXPECT_EQ(out.lines[4], "");
}

class StartUp : public ::testing::Test {
 protected:
  explicit StartUp(bool debug = true)
      : runtime(RuntimeConfig{.build = {.debug = debug}, .console = out.console()}),
        services(runtime.build(), runtime.console()) {}

  // Declaration order matters: members are built in this order, and the runtime's console is made
  // from `out`, then the services from the runtime. Moving `out` below `runtime` would use it
  // before it exists.
  Lines out;
  Runtime runtime;
  AppServices services;
};

TEST_F(StartUp, SetsTheDisplayDefaultsAndReportsTheMissingMenuAsHandled) {
  startUp(runtime, services);
  EXPECT_TRUE(runtime.statusBarHidden);
  const Colour bg = Colour::of(settings::style::kBackground);
  EXPECT_EQ(runtime.backgroundColour.r, bg.r);
  EXPECT_EQ(runtime.backgroundColour.g, bg.g);
  EXPECT_EQ(runtime.backgroundColour.b, bg.b);
  // No scenes are registered here: going to the menu fails, the hook logs it
  // and the app carries on with the bare stage.
  for (int i = 0; i < 3; ++i) runtime.step();
  ASSERT_GE(out.lines.size(), 5u);
  EXPECT_EQ(out.lines[1], "  [1] => \"Handling the unhandled error\"");
  EXPECT_EQ(runtime.scenes().current(), nullptr);
}

TEST_F(StartUp, AnErrorInATapIsLoggedAndTheNextTapIsHandled) {
  startUp(runtime, services);
  runtime.step();
  // Drops the report of the missing menu, so the five lines counted below belong to the tap alone.
  out.lines.clear();
  int taps = 0;
  auto button = make<Rect>(100, 100);
  button->x = 50;
  button->y = 50;
  button->addTapListener([&](const TapEvent&) -> bool {
    // The count goes up before the throw, so the failed tap is included and the final count is 2.
    if (++taps == 1) throw std::runtime_error("first tap fails");
    return true;
  });
  runtime.stage().insert(button);
  // The error must not escape from tap(): the call returns false, and the listener stays in place
  // for the second tap, which returns true.
  EXPECT_FALSE(runtime.input().tap(50, 50));
  ASSERT_EQ(out.lines.size(), 5u);
  EXPECT_EQ(out.lines[2], "  [2] => \"first tap fails\"");
  EXPECT_TRUE(runtime.input().tap(50, 50));
  EXPECT_EQ(taps, 2);
}

TEST_F(StartUp, AnErrorInATimerOrATweenEndIsHandledToo) {
  startUp(runtime, services);
  runtime.step();
  out.lines.clear();
  bool later = false;
  runtime.timers().after(0, [] { throw std::runtime_error("timer fails"); });
  // Due after the failing timer, so it shows that the throw did not stop later timers from
  // running.
  runtime.timers().after(20, [&] { later = true; });
  auto dot = make<Rect>(10, 10);
  runtime.stage().insert(dot);
  runtime.tweens().to(dot, {.alpha = 0.0}, {.time = 10, .onComplete = [] { throw std::runtime_error("tween fails"); }});
  for (int i = 0; i < 4; ++i) runtime.step();
  EXPECT_TRUE(later);
  // Counts exact matches anywhere in the output, so the order of the two reports does not matter,
  // but a lost or repeated one fails.
  const auto count = [&](const std::string& text) {
    return std::count(out.lines.begin(), out.lines.end(), "  [2] => \"" + text + "\"");
  };
  EXPECT_EQ(count("timer fails"), 1);
  EXPECT_EQ(count("tween fails"), 1);
}

}  // namespace
}  // namespace nt::app
