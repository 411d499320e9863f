#pragma once
// A headless stage for the overlays: a debug build on the virtual clock, a
// catcher under everything that counts the taps reaching it, a real game
// controller, and one journal in which the console's debug lines and the
// controller's (or an overlay's) events stand in the order they happened.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/runtime.h"
#include "game/controller.h"
#include "views/marker_motion.h"

namespace nt::test {

class OverlayStage {
 public:
  static constexpr double kWidth = 480;
  static constexpr double kHeight = 320;
  // Where each option's text stands: this far above and below the middle.
  static constexpr double kOptionOffset = 40;

  explicit OverlayStage(bool debug = true);
  ~OverlayStage();

  Runtime& runtime() { return *runtime_; }
  game::Controller& controller() { return *controller_; }
  const std::filesystem::path& documents() const { return documents_; }

  // Lays an overlay over the stage, above the catcher.
  void place(const DisplayObjectPtr& overlay);

  // Real taps on the middle of each option's text; true when consumed.
  bool tapUpper();
  bool tapLower();
  int tapsBeneath() const { return tapsBeneath_; }

  void frames(int count);
  void settle() { frames(24); }  // well past an 80 ms fade and the 300 ms before a choice

  // Brings the controller to night 1 of a live game, as a chosen hideout does.
  void beginFirstNight();

  // Journals every dispatch of these events on `source` as "event <name> <fields>".
  // The menu's handler of the resume prompt's choice; it journals the
  // choice once journalStartGame has been called.
  std::function<void(bool resume)> startGameHandler();
  void journalStartGame() { journalingStartGame_ = true; }
  void journalGameEvents(const std::vector<std::string>& names);
  const std::vector<std::string>& journal() const { return journal_; }
  std::vector<std::string> journalLinesWith(const std::string& part) const;
  void clearJournal() { journal_.clear(); }

 private:
  std::filesystem::path documents_;
  std::vector<std::string> journal_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<game::Controller> controller_;
  std::unique_ptr<views::MarkerMotion> motion_;  // the markers, off the stage
  Connections journaling_;
  bool journalingStartGame_ = false;
  int tapsBeneath_ = 0;
};

}  // namespace nt::test
