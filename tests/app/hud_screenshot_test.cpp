// The HUD on Jack's turn and the open movement sheet, drawn by the software
// renderer and compared with the committed reference images. A reference is
// rewritten only when NT_UPDATE_REFERENCES=1 is set by hand, never in CI.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "backend/headless_renderer.h"
#include "game/board/board_data.h"
#include "game/controller.h"
#include "settings/style.h"
#include "views/movement_sheet.h"
#include "views/user_hud.h"

namespace nt {
namespace {

constexpr double kWidth = 667, kHeight = 375;

std::filesystem::path reference(const char* name) {
  return std::filesystem::path(NT_SOURCE_DIR) / "tests" / "app" / "references" / name;
}

// A board screen without its map: the HUD and the sheet over the background colour.
class HudScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen.ok()) << screen.error();
    documents = std::filesystem::temp_directory_path() / ("nighttrail-hud-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents);
    RuntimeConfig config;
    config.build.width = kWidth;
    config.build.height = kHeight;
    config.files = Files(NT_TEST_RESOURCES, documents);
    config.measurer = screen.measurer();
    runtime = std::make_unique<Runtime>(std::move(config));
    runtime->backgroundColour = Colour::of(settings::style::kBackground);

    auto board = game::loadBoardData(std::filesystem::path(NT_TEST_RESOURCES) / "data" / "mapPoints.json");
    ASSERT_TRUE(board.data) << board.error;
    std::array<game::MarkerPtr, 5> detectives;
    for (int i = 0; i < 5; ++i) detectives[static_cast<std::size_t>(i)] = make<game::Marker>(47, 96, i + 1);
    controller = std::make_unique<game::Controller>(*runtime, board.data, make<game::Marker>(47, 96, std::nullopt),
                                                    detectives);
    hud = views::createUserHud(*runtime, *controller);
    sheet = views::createMovementSheet(*runtime, *controller);
    runtime->stage().insert(hud);
    runtime->stage().insert(sheet);
  }

  void TearDown() override {
    if (runtime) {
      runtime->stage().removeAll();
      sheet.reset();
      hud.reset();
      controller.reset();
      runtime.reset();
    }
    std::error_code ec;
    std::filesystem::remove_all(documents, ec);
  }

  void stepMs(double ms) {
    for (double t = 0; t < ms; t += Clock::kFrameMs) runtime->step();
  }

  // Night 1 begun with the hideout on 84, Jack striking at once (move count V... I).
  void startFirstNight() {
    controller->setupBoard();
    const auto move = controller->validMove(game::Side::Jack, 84);
    ASSERT_TRUE(move);
    controller->moveJack(move, {});
    controller->start(5);
    stepMs(400);
  }

  void expectReference(const char* name) {
    std::string report;
    EXPECT_TRUE(backend::matchesReference(screen, *runtime, reference(name), report)) << report;
  }

  backend::HeadlessRenderer screen{1334, 750, kWidth, kHeight, NT_TEST_RESOURCES};
  std::filesystem::path documents;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<game::Controller> controller;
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

}  // namespace
}  // namespace nt
