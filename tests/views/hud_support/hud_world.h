#pragma once
// A board or replay screen reduced to what the HUD and the movement sheet
// need: a runtime on the virtual clock with a landscape phone's content
// area, a real controller on a six-spot board, the HUD and the sheet on the
// stage, a catcher under them for taps that fall through, the console lines,
// and a record of the events the controller dispatched.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/runtime.h"
#include "game/controller.h"
#include "views/marker_motion.h"
#include "views/movement_sheet.h"
#include "views/user_hud.h"

namespace nt::views::testing {

struct WorldOptions {
  bool replay = false;
  bool debug = true;
  bool withSheet = true;
  double width = 667, height = 375;  // the content area
};

class HudWorld {
 public:
  explicit HudWorld(WorldOptions options = {});
  ~HudWorld();

  // The displayed object of that name (the first in drawing order); fails the test when missing.
  DisplayObject& find(const std::string& name) const;
  Text& text(const std::string& name) const;
  // A real tap in the middle of the object's part that lies on the screen.
  bool tap(const std::string& name);
  void stepMs(double ms);

  // Drives the views as the controller would, with one of its events.
  template <class E>
  void send(const E& event) {
    controller->events().send(event);
  }

  // Events of these names that the controller dispatches are kept in `events`.
  void record(const std::vector<std::string>& names);
  std::vector<nlohmann::json> eventsNamed(const std::string& name) const;
  void clearEvents() { events.clear(); }

  bool printed(const std::string& line) const;
  std::size_t countPrinted(const std::string& line) const;

  // A game brought to night 1, Jack's turn, as the first night starts.
  void startFirstNight(int hideout = 6);
  // Jack's crime on that spot, which puts him in play with his turn used up.
  void putJackInPlay(int spot = 2);
  // The replay screen's start: the history file written, then loaded.
  void startReplay(const game::GameHistory& history);

  std::filesystem::path historyFile() const;
  void writeHistoryFile(const nlohmann::json& history) const;

  std::vector<std::string> lines;
  std::vector<std::pair<std::string, nlohmann::json>> events;
  int fallenThrough = 0;  // taps that reached the catcher under the views

  std::filesystem::path documents;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<game::Controller> controller;
  std::unique_ptr<MarkerMotion> motion;  // the markers, off the stage
  std::shared_ptr<UserHud> hud;
  std::shared_ptr<MovementSheet> sheet;
  Connections recording;
};

// Sends one of the controller's events whose one field is `enabled`.
template <class E>
void sendEnabled(HudWorld& world, bool enabled) {
  world.send(E{enabled});
}
using EnabledEvent = void (*)(HudWorld&, bool);

// Records of a recorded game, as the controller appends them.
game::HistoryRecord jackTap(int spot, int night, int move, int carriageFrom = 0, bool alley = false);
game::HistoryRecord detectiveTap(int crossing, int detective, int night, int move);
game::HistoryRecord turnChange(const std::string& side, int night, int move);

// Night 1 of a short game on the six-spot board: Jack's crime on 2 at move 5
// and his moves to 3 (alley) and 4 (carriage) in the next slots, each slot
// closed by the detectives' turn.
game::GameHistory shortGame();

}  // namespace nt::views::testing
