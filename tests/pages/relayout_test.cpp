// A screen that changes size while the app runs: every scene laid out again
// for the new size looks to the taps as one built for that size from the
// start, with whatever was open still open, and the game untouched.
#include <map>

#include "pages/pages_app.h"

namespace nt::pages {
namespace {

// Every shown object that takes taps, by name, as the input finds them (the
// HUD's copies of its band beside it share one name: the union of their bounds).
// The map's areas and markers are left out: where the map stands is the
// player's, kept with its middle point (the map's own tests).
std::map<std::string, Bounds> tappables(Runtime& runtime) {
  std::map<std::string, Bounds> out;
  for (DisplayObject* o : runtime.input().tappableObjects()) {
    bool onMap = false;
    for (const DisplayObject* a = o; a && !onMap; a = a->parent()) onMap = a->name == "map";
    if (onMap) continue;
    const std::string name = o->name.empty() && o->parent() ? o->parent()->name + "/part" : o->name;
    const Bounds b = o->contentBounds();
    auto [it, fresh] = out.emplace(name, b);
    if (!fresh)
      it->second = {std::min(it->second.xMin, b.xMin), std::min(it->second.yMin, b.yMin),
                    std::max(it->second.xMax, b.xMax), std::max(it->second.yMax, b.yMax)};
  }
  return out;
}

void expectSameLayout(const std::map<std::string, Bounds>& laidOutAgain, const std::map<std::string, Bounds>& built) {
  for (const auto& [name, b] : built) {
    auto it = laidOutAgain.find(name);
    ASSERT_NE(it, laidOutAgain.end()) << name << " is missing after the re-layout";
    EXPECT_NEAR(it->second.xMin, b.xMin, 1e-6) << name;
    EXPECT_NEAR(it->second.yMin, b.yMin, 1e-6) << name;
    EXPECT_NEAR(it->second.xMax, b.xMax, 1e-6) << name;
    EXPECT_NEAR(it->second.yMax, b.yMax, 1e-6) << name;
  }
  for (const auto& [name, b] : laidOutAgain) EXPECT_TRUE(built.count(name)) << name << " is there only after the re-layout";
}

struct Screen {
  double width, height;
};

class Relayout : public App {
 protected:
  // Plays the same way to the same point in an app started at `from` and
  // resized to `to`, and in one started at `to`.
  template <class Play>
  void compare(Screen from, Screen to, bool saved, const std::string& shows, Play play) {
    auto run = [&](Screen start, std::optional<Screen> resize) {
      runtime_.reset();
      std::filesystem::remove_all(documents_);
      std::filesystem::create_directories(documents_);
      if (saved) writeDocument("resume_1.3.0.json", savedGameText(60));
      events_.clear();
      App::start(start.width, start.height);
      play();
      const auto eventsBefore = events_;
      if (resize) {
        runtime_->resize(resize->width, resize->height);
        ms(300);
      }
      EXPECT_EQ(events_, eventsBefore) << "a re-layout sends the game no event";
      auto found = tappables(*runtime_);
      EXPECT_TRUE(found.count(shows)) << shows << " is not there to compare";
      return found;
    };
    const auto built = run(to, std::nullopt);
    const auto laidOutAgain = run(from, to);
    expectSameLayout(laidOutAgain, built);
    EXPECT_TRUE(errors_.empty());
  }
};

TEST_F(Relayout, EachScreenLaidOutAgainTakesTapsWhereOneBuiltForTheNewSizeDoes) {
  struct Case {
    const char* what;
    bool saved;
    std::vector<std::string> taps;  // from the menu, each followed by time for it
    std::string shows;              // a name that takes taps there
  };
  const std::vector<Case> cases = {
      {"the menu", false, {}, "newGame"},
      {"the menu's resume prompt, open", true, {"newGame"}, "resume.resumeGame"},
      {"the menu's question of how to play, open", false, {"newGame"}, "mode.open"},
      {"the board on the hideout's turn", false, {"newGame", "mode.open"}, "hud.back"},
      {"the board with the movement sheet open", false, {"newGame", "mode.open", "hud.sheet"}, "sheet.backdrop"},
      {"the board with the end-game question open", false, {"newGame", "mode.open", "hud.back"}, "endGame.endGame"},
      {"the board under Jack's cover", false, {"newGame", "mode.hidden"}, "cover.hold"},
  };
  // The phones and the tablet of the browser tests, as content areas, and a desktop window.
  const std::vector<std::pair<Screen, Screen>> sizes = {
      {{667, 375}, {844, 390}}, {{844, 390}, {915, 412}}, {{915, 412}, {740, 360}}, {{667, 375}, {590, 410}},
  };
  for (const Case& c : cases)
    for (const auto& [from, to] : sizes) {
      SCOPED_TRACE(std::string(c.what) + ": " + std::to_string(from.width) + " x " + std::to_string(from.height) +
                   " to " + std::to_string(to.width) + " x " + std::to_string(to.height));
      compare(from, to, c.saved, c.shows, [&] {
        for (const auto& name : c.taps) {
          tap(name);
          ms(600);
        }
      });
    }
}

TEST_F(Relayout, TheBusyIndicatorCoversTheNewScreenWithItsSpinnerInTheMiddle) {
  start(667, 375);
  runtime_->busy().show();
  runtime_->resize(844, 390);
  const Bounds veil = named("busy.veil")->contentBounds();
  EXPECT_DOUBLE_EQ(veil.xMin, 0);
  EXPECT_DOUBLE_EQ(veil.yMin, 0);
  EXPECT_DOUBLE_EQ(veil.xMax, 844);
  EXPECT_DOUBLE_EQ(veil.yMax, 390);
  const Bounds caption = named("busy.caption")->contentBounds();
  EXPECT_NEAR((caption.xMin + caption.xMax) / 2, 422, 1e-6);
}

}  // namespace
}  // namespace nt::pages
