/*
 * Runs the controller without a screen and plays the parts of the views around it. A tap is judged
 * at once, waits on a runtime timer as the one pending move, and then goes to the controller as
 * board points. Events, errors and console lines are recorded through hooks that point back into
 * the rig. Time passes only when frames are stepped, so a tap has no effect on the board until the
 * caller steps or settles.
 */
#include "game/support/game_rig.h"

#include "game/move_points.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <stdlib.h>
#include <unistd.h>

namespace nt::game::testing {

std::shared_ptr<const BoardData> realBoard() {
  // The static is set by the first call that succeeds; after a throw the next call tries the load
  // again.
  static const std::shared_ptr<const BoardData> board = [] {
    auto loaded = loadBoardData(std::filesystem::path(NT_SOURCE_DIR) / "data" / "mapPoints.json");
    if (!loaded.data) throw std::runtime_error("board data: " + loaded.error);
    return loaded.data;
  }();
  return board;
}

TempDir::TempDir() {
  // Saved games are written after every action; a memory file system keeps
  // the many synced writes of the long runs cheap.
  std::filesystem::path base = std::filesystem::temp_directory_path();
  if (std::filesystem::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0) base = "/dev/shm";
  std::string pattern = (base / "nt-controller-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X in place, so it needs the string's own buffer,
  // and the path is taken from it afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code the removal reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

GameRig::GameRig(std::shared_ptr<const BoardData> board, bool debug) {
  RuntimeConfig config;
  config.build.debug = debug;
  config.files = Files(NT_TEST_RESOURCES, docs_.path());
  config.console = Console([this](std::string_view line) { console_.emplace_back(line); });
  runtime_ = std::make_unique<Runtime>(std::move(config));
  runtime_->errors().setHook([this](const std::string& message) {
    errors_.push_back(message);
    return true;
  });
  runtime_->setEventTrace([this](const Event& e) { events_.push_back(e); });

  controller_ = std::make_unique<Controller>(*runtime_, std::move(board));
  // Connected as in the board scene: the map first, then the markers.
  landing_ = controller_->on<LandRunningMoves>([this](const LandRunningMoves&) {
    if (!pending_) return;
    // The move is made now, so its timer must not fire later for a tap made since.
    runtime_->timers().cancel(pending_->timer);
    handOver();
  });
  markers_ = std::make_unique<MarkerStandIn>(*runtime_, *controller_);

  overlay_ = controller_->on<ToggleActionOverlay>([this](const ToggleActionOverlay&) {
    // Decided by the opacity shown, not the one asked for: two toggles in one frame from 0 both
    // ask for 1 and do not cancel out.
    overlayNext_ = overlayAlpha_ > 0 ? 0 : 1;
  });
}

GameRig::~GameRig() { leaveBoard(); }

void GameRig::leaveBoard() {
  // The timer's callback uses the controller, so it is cancelled before the controller goes; the
  // connections and markers are released first too. A second call, as from the destructor, finds
  // nothing left to do.
  if (pending_) runtime_->timers().cancel(pending_->timer);
  pending_.reset();
  overlay_ = {};
  landing_ = {};
  markers_.reset();
  controller_.reset();
}

void GameRig::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    runtime_->step();
    overlayAlpha_ = overlayNext_;  // the overlay's fade shows from the next frame on
  }
}

void GameRig::advance(double ms) {
  // The tiny slack keeps rounding in the summed frame times from costing one more frame. Whole
  // frames are stepped, so the clock may end past the target.
  const double until = runtime_->clock().now() + ms - 1e-9;
  while (runtime_->clock().now() < until) step();
}

bool GameRig::quiet() const {
  return runtime_->timers().pendingCount() == 0 && runtime_->tweens().runningCount() == 0 && !pending_;
}

bool GameRig::settle(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // A toggle in the last frame leaves no timer or tween behind, so the overlay is compared as
    // well.
    if (quiet() && overlayAlpha_ == overlayNext_) return true;
    step();
  }
  return quiet();
}

bool GameRig::tapJack(int spot) { return tap(Side::Jack, spot); }
bool GameRig::tapDetective(int id) { return tap(Side::Detective, id); }

bool GameRig::tap(Side side, int id) {
  if (pending_ || controller_->moveInProgress()) return false;
  auto move = controller_->validMove(side, id);
  if (!move) return false;
  const TimerId timer = runtime_->timers().after(160, [this] { handOver(); });
  pending_ = Pending{std::move(move), timer};
  return true;
}

void GameRig::handOver() {
  // Reached from the timer or from a landing. The pending move is taken out and cleared before the
  // controller is called, so whatever the move sets off finds no tap still flashing.
  if (!pending_) return;
  const Move move = std::move(pending_->move);
  pending_.reset();
  const auto points = movePoints(controller_->board(), move);
  if (move.side == Side::Jack) controller_->moveJack(move, points);
  else controller_->moveDetective(move, points);
}

std::map<int, std::pair<TokenType, bool>> GameRig::shownTokens() const {
  std::map<int, std::pair<TokenType, bool>> out;
  const JackSpotTokens& tokens = controller_->tokens();
  // Spots count from 1; those without a token are left out, and the flag tells whether the token
  // is protected.
  for (int spot = 1; spot <= tokens.spots(); ++spot)
    if (const auto& t = tokens.token(spot)) out[spot] = {*t, tokens.isProtected(spot)};
  return out;
}

std::vector<std::string> GameRig::eventNames() const {
  std::vector<std::string> names;
  for (const auto& e : events_) names.push_back(e.name);
  return names;
}

nlohmann::json GameRig::last(const std::string& name) const {
  // Searched from the newest event back, so the first match is the latest.
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (it->name == name) return it->fields;
  return nullptr;
}

int GameRig::count(const std::string& name) const {
  int n = 0;
  for (const auto& e : events_) n += e.name == name;
  return n;
}

bool GameRig::hasFile(const std::string& name) const { return std::filesystem::exists(documents() / name); }

std::string GameRig::readFile(const std::string& name) const {
  std::ifstream in(documents() / name, std::ios::binary);
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void GameRig::writeFile(const std::string& name, const std::string& text) const {
  // Opening this way empties an existing file, so the text replaces its content.
  std::ofstream out(documents() / name, std::ios::binary);
  out << text;
}

void GameRig::beginGame(int hideout, int moveCount) {
  controller_->setupBoard();
  tapJack(hideout);
  // The tap only starts the flash; the hideout move has to be handed over and finished before the
  // night is started.
  settle();
  controller_->start(moveCount);
  settle();
}

}  // namespace nt::game::testing
