#pragma once
// The app's scenes in one process on the virtual clock, started on the main
// menu over a documents folder of its own, with real taps by name.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "framework/runtime.h"
#include "game/board/board_data.h"
#include "game/game_history.h"
#include "pages/back_key.h"
#include "pages/pages.h"
#include "support/find_named.h"

namespace nt::pages {

inline std::filesystem::path freshDir() {
  static std::atomic<int> next{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("nt-pages-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
  std::filesystem::create_directories(dir);
  return dir;
}

// A game begun and saved: the hideout chosen, nothing else played yet.
inline std::string savedGameText(int hideout) {
  game::GameHistory history;
  history.setHideout(hideout);
  return history.toJson().dump();
}

class App : public ::testing::Test {
 protected:
  App() : documents_(freshDir()) {}
  ~App() override {
    runtime_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(documents_, ignored);
  }

  void writeDocument(const std::string& name, const std::string& text) {
    std::ofstream(documents_ / name, std::ios::binary) << text;
  }

  // Starts the app on the main menu, as start-up leaves it.
  void start(double width = 480, double height = 320) {
    RuntimeConfig config{.build = {.width = width, .height = height}, .files = Files(NT_TEST_RESOURCES, documents_)};
    runtime_ = std::make_unique<Runtime>(std::move(config));
    runtime_->errors().setHook([this](const std::string& message) {
      errors_.push_back(message);
      return true;
    });
    runtime_->setEventTrace([this](const Event& e) { events_.push_back(e.name); });
    auto board = game::loadBoardData(std::filesystem::path(NT_TEST_RESOURCES) / "data/mapPoints.json");
    ASSERT_TRUE(board.data) << board.error;
    registerPages({*runtime_, board.data, seed_, thinkers_});
    runtime_->scenes().gotoScene("mainmenu");
    frames(2);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->step();
  }
  void ms(double t) { frames(static_cast<int>(t * 60 / 1000) + 1); }

  DisplayObject* named(const std::string& name) { return test::findNamed(runtime_->stage(), name); }

  // A tap at the middle of the named object, as a finger would give it.
  void tap(const std::string& name) {
    DisplayObject* o = named(name);
    ASSERT_NE(o, nullptr) << name;
    const Bounds b = o->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    runtime_->input().touchDown(0, x, y);
    runtime_->input().touchUp(0, x, y);
  }

  std::string scene() const { return runtime_->scenes().currentName(); }

  // New Game asks how the game is played; its choices take taps once shown a while.
  void newGame(const std::string& mode = "mode.open") {
    tap("newGame");
    ms(400);
    tap(mode);
    ms(400);
  }

  // Starts the app on the replay of a saved history; the replay screen's
  // movement sheet, or null when the replay did not open.
  DisplayObject* openReplayOf(const std::string& historyText) {
    writeDocument("history_1.3.0.json", historyText);
    start();
    tap("watchReplay");
    ms(400);
    return scene() == "replay" ? named("sheet") : nullptr;
  }

  // The back key, and time for what it set off to finish; true when it did something.
  bool back() {
    const bool done = pressBack(*runtime_);
    ms(400);
    return done;
  }

  std::filesystem::path documents_;
  std::optional<std::uint32_t> seed_;  // of every new game the computer plays in, when set
  views::ThinkerFactory thinkers_;  // where the computer thinks; null: in the frames
  std::unique_ptr<Runtime> runtime_;
  std::vector<std::string> errors_;
  std::vector<std::string> events_;
};

}  // namespace nt::pages
