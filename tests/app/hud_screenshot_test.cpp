// The HUD on Jack's turn and the open movement sheet, drawn by the software
// renderer and compared with the committed reference images. A reference is
// rewritten only when NT_UPDATE_REFERENCES=1 is set by hand, never in CI.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "backend/headless_renderer.h"
#include "game/board/board_data.h"
#include "game/controller.h"
#include "views/marker_motion.h"
#include "settings/style.h"
#include "views/movement_sheet.h"
#include "views/user_hud.h"

namespace nt {
namespace {

constexpr double kWidth = 667, kHeight = 375;

std::filesystem::path reference(const char* name) {
  return std::filesystem::path(NT_SOURCE_DIR) / "tests" / "app" / "references" / name;
}

// A game of the board without its map: the runtime and the controller over
// a fresh documents folder, for views to be made on.
struct HudGame {
  void open(const std::string& folder, double width, double height,
            std::shared_ptr<const TextMeasurer> measurer) {
    documents = std::filesystem::temp_directory_path() / (folder + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents);
    RuntimeConfig config;
    config.build.width = width;
    config.build.height = height;
    config.files = Files(NT_TEST_RESOURCES, documents);
    config.measurer = std::move(measurer);
    runtime = std::make_unique<Runtime>(std::move(config));
    runtime->backgroundColour = Colour::of(settings::style::kBackground);
    auto board = game::loadBoardData(std::filesystem::path(NT_TEST_RESOURCES) / "data" / "mapPoints.json");
    ASSERT_TRUE(board.data) << board.error;
    views::MarkerSet markers{make<views::Marker>(47, 96, std::nullopt), {}};
    for (int i = 0; i < 5; ++i) markers.detectives[static_cast<std::size_t>(i)] = make<views::Marker>(47, 96, i + 1);
    controller = std::make_unique<game::Controller>(*runtime, board.data);
    motion = std::make_unique<views::MarkerMotion>(*runtime, *controller, std::move(markers));
  }
  // Night 1 begun with the hideout there, Jack striking at once (move count V... I).
  void startFirstNight(int hideout) {
    controller->setupBoard();
    const auto move = controller->validMove(game::Side::Jack, hideout);
    ASSERT_TRUE(move);
    controller->moveJack(move, {});
    controller->start(5);
    stepMs(400);
  }
  void stepMs(double ms) {
    for (double t = 0; t < ms; t += Clock::kFrameMs) runtime->step();
  }
  // After the views on it are gone.
  void close() {
    motion.reset();
    controller.reset();
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(documents, ec);
  }

  std::filesystem::path documents;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<game::Controller> controller;
  std::unique_ptr<views::MarkerMotion> motion;  // the markers, off the stage
};

// A board screen without its map: the HUD and the sheet over the background colour.
class HudScreen : public ::testing::Test, protected HudGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen.ok()) << screen.error();
    open("nighttrail-hud-shot", kWidth, kHeight, screen.measurer());
    if (HasFatalFailure()) return;
    hud = views::createUserHud(*runtime, *controller);
    sheet = views::createMovementSheet(*runtime, *controller);
    runtime->stage().insert(hud);
    runtime->stage().insert(sheet);
  }

  void TearDown() override {
    if (runtime) runtime->stage().removeAll();
    sheet.reset();
    hud.reset();
    close();
  }

  void startFirstNight() { HudGame::startFirstNight(84); }

  void expectReference(const char* name) {
    std::string report;
    EXPECT_TRUE(backend::matchesReference(screen, *runtime, reference(name), report)) << report;
  }

  backend::HeadlessRenderer screen{1334, 750, kWidth, kHeight, NT_TEST_RESOURCES};
  std::shared_ptr<views::UserHud> hud;
  std::shared_ptr<views::MovementSheet> sheet;
};

TEST_F(HudScreen, JacksTurn) {
  startFirstNight();
  // Jack's turn: his icon raised, the tokens in place with their counts, the
  // first night mark lit, undo enabled and next-turn still disabled.
  ASSERT_EQ(controller->currentPlayer(), game::Side::Jack);
  expectReference("hud_jack_turn.png");
}

TEST_F(HudScreen, OpenMovementSheet) {
  startFirstNight();
  sheet->updateMoveTrack(84, 5, 1, views::TrackToken::None);
  sheet->updateMoveTrack(101, 6, 1, views::TrackToken::Carriage);
  sheet->updateMoveTrack(117, 7, 1, views::TrackToken::None);
  sheet->updateMoveTrack(133, 8, 1, views::TrackToken::Alley);
  sheet->updateMoveTrack(12, 11, 2, views::TrackToken::None);
  sheet->updateMoveTrack(195, 20, 4, views::TrackToken::None);
  controller->toggleMovementSheet();
  stepMs(200);
  ASSERT_EQ(sheet->alpha, 1.0);
  expectReference("movement_sheet_open.png");
}

// The HUD's crowded corners with a three-digit hideout, on the widest and
// the narrowest screens: the top line, the token counts and the status line
// at the turn change keep clear of each other and of the controls.
struct Device {
  const char* name;
  int pixelsWide, pixelsHigh;
  double width, height;  // the content area
  bool replay;
};

void PrintTo(const Device& d, std::ostream* os) { *os << d.name << (d.replay ? ", replay" : ""); }

class CrowdedHud : public ::testing::TestWithParam<Device>, protected HudGame {
 protected:
  void SetUp() override {
    const Device& d = GetParam();
    screen = std::make_unique<backend::HeadlessRenderer>(d.pixelsWide, d.pixelsHigh, d.width, d.height,
                                                         NT_TEST_RESOURCES);
    ASSERT_TRUE(screen->ok()) << screen->error();
    open("nighttrail-crowded", d.width, d.height, screen->measurer());
    if (HasFatalFailure()) return;
    hud = views::createUserHud(*runtime, *controller, d.replay);
    if (d.replay) hud->replayMode(true);  // as the replay screen's loaded game asks
    runtime->stage().insert(hud);
    startFirstNight(188);
  }
  void TearDown() override {
    if (runtime) runtime->stage().removeAll();
    hud.reset();
    close();
  }
  DisplayObject& named(const std::string& name) {
    DisplayObject* found = nullptr;
    std::function<void(DisplayObject&)> look = [&](DisplayObject& o) {
      if (!found && o.name == name) found = &o;
      if (auto* g = dynamic_cast<Group*>(&o))
        for (const auto& c : g->children()) look(*c);
    };
    look(*hud);
    EXPECT_TRUE(found) << name;
    return found ? *found : *hud;
  }
  // Drawn at all: shown with some opacity.
  static bool drawn(const DisplayObject& o) { return o.isShown() && o.effectiveAlpha() > 0; }
  // The gap between two drawn things, negative where they overlap.
  static double gap(const DisplayObject& a, const DisplayObject& b) {
    const Bounds p = a.contentBounds(), q = b.contentBounds();
    return std::max(std::max(q.xMin - p.xMax, p.xMin - q.xMax), std::max(q.yMin - p.yMax, p.yMin - q.yMax));
  }
  // A token button's image, without the count above it.
  DisplayObject& imageOf(const std::string& button) { return *dynamic_cast<Group&>(named(button)).child(0); }
  void expectApart(const std::string& a, const std::string& b, double at = 0) {
    expectApart(named(a), named(b), a + " and " + b, at);
  }
  void expectApart(DisplayObject& x, DisplayObject& y, const std::string& what, double at = 0) {
    if (!drawn(x) || !drawn(y)) return;
    EXPECT_GT(gap(x, y), 0) << what << " touch at " << at << " ms";
  }

  void expectReference(const std::string& name) {
    std::string report;
    EXPECT_TRUE(backend::matchesReference(*screen, *runtime, reference(name.c_str()), report)) << report;
  }

  std::unique_ptr<backend::HeadlessRenderer> screen;
  std::shared_ptr<views::UserHud> hud;
};

TEST_P(CrowdedHud, NothingTouchesAtAnyMomentOfTheTurnChange) {
  ASSERT_EQ(dynamic_cast<Text&>(named("hud.hideout")).text(), "188");
  const char* controls[] = {"hud.nextTurn", "hud.quit", "hud.undo", "hud.forward", "hud.rewind", "hud.play"};
  for (const char* control : controls) expectApart("hud.hideout", control);
  for (const char* top : {"hud.hideout", "hud.moveCount"}) {
    for (const char* count : {"hud.alleyCount", "hud.carriageCount"}) expectApart(top, count);
    for (const char* button : {"hud.alley", "hud.carriage"})
      expectApart(named(top), imageOf(button), std::string(top) + " and " + button);
  }
  // Each count stands clear of both buttons' images.
  for (const char* count : {"hud.alleyCount", "hud.carriageCount"})
    for (const char* button : {"hud.alley", "hud.carriage"})
      expectApart(named(count), imageOf(button), std::string(count) + " and " + button);
  // The band's look reaches both edges of the screen.
  double left = named("hud.band").contentBounds().xMin, right = named("hud.band").contentBounds().xMax;
  for (const auto& child : hud->children())
    if (child->name == "hud.bandBeside") {
      left = std::min(left, child->contentBounds().xMin);
      right = std::max(right, child->contentBounds().xMax);
    }
  EXPECT_LE(left, 0);
  EXPECT_GE(right, GetParam().width);
  expectReference(std::string("hud_188_") + GetParam().name + (GetParam().replay ? "_replay" : "") + ".png");

  // The turn passes to the detectives and back, frame by frame.
  for (int pass = 0; pass < 2; ++pass) {
    controller->toggleCurrentPlayer();
    for (double t = 0; t < 600; t += Clock::kFrameMs) {
      runtime->step();
      for (const char* token : {"hud.alley", "hud.carriage"}) expectApart("hud.status", token, t);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, CrowdedHud,
                         ::testing::Values(Device{"800x360", 2400, 1080, 800, 360, false},
                                           Device{"800x360", 2400, 1080, 800, 360, true},
                                           Device{"512x384", 2048, 1536, 512, 384, false},
                                           Device{"512x384", 2048, 1536, 512, 384, true}));

}  // namespace
}  // namespace nt
