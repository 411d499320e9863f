#include "pages/main_menu.h"

#include <algorithm>

#include "framework/helper.h"
#include "framework/shapes.h"
#include "framework/wiggle.h"
#include "game/saved_game_files.h"
#include "pages/game_settings.h"
#include "pages/new_game.h"
#include "settings/style.h"
#include "views/overlays/mode_choice_overlay.h"
#include "views/overlays/resume_game_overlay.h"

namespace nt::pages {

namespace {

constexpr double kButtonMargin = 24;  // from the right-hand edge
constexpr double kInactiveAlpha = 0.4;
constexpr double kNavigateDelayMs = 100;
constexpr double kFadeMs = 140;

class MainMenu : public Scene {
 public:
  explicit MainMenu(const PageContext& context) : ctx_(context) {}

  void create(const nlohmann::json&) override {
    Runtime& rt = ctx_.runtime;
    white_ = make<Rect>(1, 1, Colour{1, 1, 1, 1});
    white_->anchorX = white_->anchorY = 0;
    view().insert(white_);

    picture_ = Rect::image("images/background.png", 16, 9);
    picture_->name = "menu.picture";
    picture_->anchorX = 0;
    view().insert(picture_);

    overlay_ = views::createResumeGameOverlay(rt, [this](bool resume) {
      if (resume) navigate("mainboard", true);
      else askMode();
    });
    modes_ = views::createModeChoiceOverlay(
        rt, [this](game::GameMode mode, const game::Seats& seats) { startNewGame(mode, seats); });

    const bool resumable = game::holdsSavedGame(
        rt.store(), game::savedFileToRead(rt.files(), rt.build().resumeFileName(), rt.build().previousResumeFileName()),
        *ctx_.board);
    auto newGame = Rect::image("images/newGameButton.png", 225, 111);
    newGame->name = "newGame";
    newGame_ = newGame;
    std::weak_ptr<DisplayObject> newGameRef = newGame;
    newGame->addTapListener([this, resumable, newGameRef](const TapEvent&) {
      if (leaving_) return true;
      if (auto b = newGameRef.lock()) helper::wiggle(ctx_.runtime.tweens(), b);
      if (resumable) overlay_->toggleOverlay();
      else askMode();
      return true;
    });
    view().insert(newGame);

    const bool replayable = game::holdsSavedGame(
        rt.store(), game::savedFileToRead(rt.files(), rt.build().historyFileName(), rt.build().previousHistoryFileName()),
        *ctx_.board);
    auto watch = Rect::image("images/watchReplayButton.png", 200, 75);
    watch->name = "watchReplay";
    watch_ = watch;
    if (replayable) {
      std::weak_ptr<DisplayObject> watchRef = watch;
      watch->addTapListener([this, watchRef](const TapEvent&) {
        if (leaving_) return true;
        if (auto b = watchRef.lock()) helper::wiggle(ctx_.runtime.tweens(), b);
        navigate("replay", false);
        return true;
      });
    } else {
      watch->alpha = kInactiveAlpha;  // dimmed and inert: it takes no taps at all
    }
    view().insert(watch);

    auto version = rt.newText("v." + rt.build().version,
                              {settings::style::kFontTitle, 9, Colour{1, 1, 1, 1}, 0, TextAlign::Right});
    version->anchorX = 1;
    version->anchorY = 1;
    version_ = version;
    view().insert(version);

    view().insert(overlay_);
    view().insert(modes_);
    place();
  }

  void relayout() override {
    place();
    overlay_->relayout();
    modes_->relayout();
  }

 private:
  // Where everything stands on a screen of the content area's size.
  void place() {
    const double w = ctx_.runtime.build().width, h = ctx_.runtime.build().height;
    white_->setSize(w, h);
    // The 16:9 picture covers the whole screen whatever its shape: on wider
    // screens at the screen's width, centred with its top and bottom
    // cropped; on narrower ones at the screen's height from the left edge,
    // where its title is, cropped on the right under the buttons.
    const double pictureWidth = std::max(w, h * 16.0 / 9.0) + 1;
    picture_->setSize(pictureWidth, pictureWidth * 9.0 / 16.0);
    picture_->y = h / 2;
    newGame_->x = w - kButtonMargin - 225 / 2.0;
    newGame_->y = h / 2 - 48;
    watch_->x = newGame_->x;
    watch_->y = h / 2 + 58;
    version_->x = w - 4;
    version_->y = h - 2;
  }

  void askMode() {
    if (leaving_ || modes_->isOpen()) return;
    // Only a choice really made last time is marked.
    const auto last = loadGameSettings(ctx_.runtime.store());
    modes_->setSeats(last.settings.seats);
    if (last.problem.empty()) modes_->markLastMode(last.settings.mode);
    modes_->toggleOverlay();
  }

  void startNewGame(game::GameMode mode, const game::Seats& seats) {
    // Kept for the next new game; a settings file that cannot be written
    // costs only that, never the game.
    const game::GameSetup setup = game::newGameSetup(seats, mode, newGameSeed(ctx_.seed));
    GameSettings settings = loadGameSettings(ctx_.runtime.store()).settings;
    settings.mode = setup.mode;
    settings.seats = seats;
    saveGameSettings(ctx_.runtime.store(), settings);
    navigate("mainboard", newGameParams(setup));
  }

  void navigate(const std::string& scene, bool resume) { navigate(scene, nlohmann::json{{"resume", resume}}); }
  // One tap is one scene change: later taps in the 100 ms before it are ignored.
  void navigate(const std::string& scene, nlohmann::json params) {
    if (leaving_) return;
    leaving_ = true;
    Runtime& rt = ctx_.runtime;
    rt.timers().after(kNavigateDelayMs, [&rt, scene, params] { rt.scenes().gotoScene(scene, {kFadeMs, params}); });
  }

  PageContext ctx_;
  views::TwoChoiceOverlayPtr overlay_;
  std::shared_ptr<Rect> white_, picture_, newGame_, watch_;
  std::shared_ptr<Text> version_;
  views::ModeChoiceOverlayPtr modes_;
  bool leaving_ = false;
};

}  // namespace

std::unique_ptr<Scene> makeMainMenu(const PageContext& context) { return std::make_unique<MainMenu>(context); }

}  // namespace nt::pages
