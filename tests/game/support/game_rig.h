#pragma once
// A headless game table for the controller's tests: a runtime on the virtual
// clock with its own documents directory, the controller, a recorder of
// every event it sends, and stand-ins for the views whose behaviour the
// controller depends on: the map (the 160 ms flash of a user's tap before
// its move is handed over), the six markers (marker_stand_in.h: a move is
// made when its marker arrives) and the wait overlay (a toggle decided by
// its opacity, which changes a frame later).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/runtime.h"
#include "game/board/board_data.h"
#include "game/controller.h"
#include "game/support/marker_stand_in.h"

namespace nt::game::testing {

// The real board, loaded once per test program.
std::shared_ptr<const BoardData> realBoard();

// A fresh, empty documents directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class GameRig {
 public:
  explicit GameRig(std::shared_ptr<const BoardData> board = realBoard(), bool debug = false);
  ~GameRig();

  Runtime& runtime() { return *runtime_; }
  Controller& controller() { return *controller_; }
  Controller* operator->() { return controller_.get(); }
  const std::filesystem::path& documents() const { return docs_.path(); }
  // The markers' stand-ins, where they are drawn and how opaque.
  const std::shared_ptr<Container>& jack() const { return markers_->of(PieceId::jack()); }
  const std::shared_ptr<Container>& detective(int i) const { return markers_->of(PieceId::detectiveNo(i)); }

  // --- time ---
  void step(int frames = 1);
  void advance(double ms);  // steps frames until `ms` have passed
  // Steps until no timer or tween is pending (at most `maxFrames`); false if it never got there.
  bool settle(int maxFrames = 100000);
  bool quiet() const;
  // The board is left while the runtime goes on: the controller goes, and
  // with it whatever it had running (the rig is not used for the game again).
  void leaveBoard();

  // --- the map's part ---
  // A user's tap on a spot area, as the map takes it: ignored while an
  // accepted move is flashing or on its way; else judged, flashed for
  // 160 ms and handed over as board points. Gives whether it was accepted.
  bool tapJack(int spot);
  bool tapDetective(int id);
  bool tap(Side side, int id);
  // A user's tap or a replayed one, flashing before its move is made.
  bool flashPending() const { return pending_ || controller_->replayedTapPending(); }
  // What the board's JackSpot shows (the controller's own token model).
  const TokenState& area(int spot) const { return controller_->tokens().at(spot); }
  std::map<int, std::pair<TokenType, bool>> shownTokens() const;

  // --- the wait overlay's part ---
  bool waitOverlayShown() const { return overlayAlpha_ > 0; }
  // Shown, or asked for in this frame and shown from the next.
  bool waitOverlayComing() const { return overlayNext_ > 0; }

  // --- events ---
  const std::vector<Event>& events() const { return events_; }
  void clearEvents() { events_.clear(); }
  std::vector<std::string> eventNames() const;
  // The fields of the last event of that name, or null when none was sent.
  nlohmann::json last(const std::string& name) const;
  int count(const std::string& name) const;
  const std::vector<std::string>& consoleLines() const { return console_; }
  const std::vector<std::string>& errors() const { return errors_; }

  // --- saved files ---
  std::string resumeFileName() const { return runtime_->build().resumeFileName(); }
  std::string historyFileName() const { return runtime_->build().historyFileName(); }
  bool hasFile(const std::string& name) const;
  std::string readFile(const std::string& name) const;  // "" when missing
  void writeFile(const std::string& name, const std::string& text) const;

  // Night 0 to the given spot as hideout, then KILL at `moveCount`.
  void beginGame(int hideout, int moveCount = 5);

 private:
  struct Pending {
    Move move;
    TimerId timer;
  };
  void handOver();

  TempDir docs_;
  std::vector<std::string> console_;
  std::vector<std::string> errors_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Controller> controller_;
  std::unique_ptr<MarkerStandIn> markers_;
  std::vector<Event> events_;
  std::optional<Pending> pending_;
  double overlayAlpha_ = 0;
  double overlayNext_ = 0;
  Connection overlay_;
  Connection landing_;
};

}  // namespace nt::game::testing
