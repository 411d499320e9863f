/*
 * Wires a runtime, a controller and a journal together for one test. Console lines and listened
 * events are appended to the same vector as they happen, so tests can compare their order. Taps
 * enter through the runtime's input, and frames steps the runtime on. Several callbacks capture
 * the stage itself, so it must outlive whatever holds them.
 */
#include "views/overlay_support/overlay_stage.h"

#include <atomic>
#include <stdexcept>
#include <unistd.h>

#include "framework/shapes.h"
#include "game/board/board_data.h"
#include "views/marker.h"
#include "support/controller_events_by_name.h"

namespace nt::test {
namespace {

// Three JackSpots are all a night needs before the first crime: the hideout
// is chosen on one, and no move crosses the board.
std::shared_ptr<const game::BoardData> smallBoard() {
  auto board = std::make_shared<game::BoardData>();
  board->jack = {{1, 100, 100, {2}}, {2, 200, 100, {1, 3}}, {3, 300, 100, {2}}};
  board->neighbourPoints = {{}, {}, {}};
  return board;
}

std::filesystem::path freshDocuments() {
  static std::atomic<int> next{0};
  // The process id keeps parallel test runs apart and the counter keeps stages within one run
  // apart: the third stage of process 4711 gets nt-overlays-4711-2.
  auto dir = std::filesystem::temp_directory_path() /
             ("nt-overlays-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

OverlayStage::OverlayStage(bool debug) : documents_(freshDocuments()) {
  RuntimeConfig config{.build = {.debug = debug, .width = kWidth, .height = kHeight},
                       .files = Files{"", documents_},
                       .console = Console([this](std::string_view line) { journal_.emplace_back(line); })};
  runtime_ = std::make_unique<Runtime>(std::move(config));

  auto catcher = make<Rect>(kWidth, kHeight);
  catcher->name = "beneath";
  catcher->anchorX = catcher->anchorY = 0;
  // Returning true consumes the tap, so tapUpper and tapLower can return true with no overlay hit;
  // tapsBeneath tells the two cases apart.
  catcher->addTapListener([this](const TapEvent&) {
    ++tapsBeneath_;
    return true;
  });
  runtime_->stage().insert(catcher);

  views::MarkerSet markers{make<views::Marker>(30, 30, std::nullopt), {}};
  for (int i = 0; i < 5; ++i) markers.detectives[static_cast<std::size_t>(i)] = make<views::Marker>(30, 30, i + 1);
  controller_ = std::make_unique<game::Controller>(*runtime_, smallBoard());
  motion_ = std::make_unique<views::MarkerMotion>(*runtime_, *controller_, std::move(markers));
}

// Users go before what they refer to: the motion, then the controller, then the runtime. The
// error_code overload keeps a failed removal from throwing out of the destructor.
OverlayStage::~OverlayStage() {
  motion_.reset();
  controller_.reset();
  runtime_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(documents_, ignored);
}

void OverlayStage::place(const DisplayObjectPtr& overlay) { runtime_->stage().insert(overlay); }

// With the stage at 480 by 320, the taps land at (240, 120) and (240, 200).
bool OverlayStage::tapUpper() { return runtime_->input().tap(kWidth / 2, kHeight / 2 - kOptionOffset); }
bool OverlayStage::tapLower() { return runtime_->input().tap(kWidth / 2, kHeight / 2 + kOptionOffset); }

void OverlayStage::frames(int count) {
  for (int i = 0; i < count; ++i) runtime_->step();
}

void OverlayStage::beginFirstNight() {
  controller_->setupBoard();
  controller_->moveJack(controller_->validMove(game::Side::Jack, 2), {});
  if (controller_->night() != 1) throw std::logic_error("the hideout was not taken; no night began");
}

std::function<void(bool resume)> OverlayStage::startGameHandler() {
  // The flag is read when the choice is made, so journalStartGame also works after the overlay has
  // received this handler.
  return [this](bool resume) {
    if (journalingStartGame_) journal_.push_back("event startGame " + nlohmann::json{{"resume", resume}}.dump());
  };
}

void OverlayStage::journalGameEvents(const std::vector<std::string>& names) {
  for (const auto& name : names)
    journaling_ += nt::testing::listenByName(*controller_, name, [this](const Event& e) {
      journal_.push_back("event " + e.name + " " + e.fields.dump());
    });
}

std::vector<std::string> OverlayStage::journalLinesWith(const std::string& part) const {
  std::vector<std::string> out;
  for (const auto& line : journal_)
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

}  // namespace nt::test
