// The movement sheet's track: cells written and cleared where the printed
// boxes are, token backgrounds behind them, the replay screen's highlight,
// and the history pass over a recorded game.
#include <gtest/gtest.h>

#include "settings/style.h"
#include "views/hud_support/hud_world.h"
#include "views/sheet_layout.h"

namespace nt::views {
namespace {

using testing::HudWorld;

std::string cellName(int night, int move) {
  return "sheet.cell." + std::to_string(night) + "." + std::to_string(move);
}

const Group& tokenLayer(const HudWorld& w) { return dynamic_cast<const Group&>(w.find("sheet.tokens")); }

bool sameColour(const Colour& a, const settings::style::StyleColour& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(SheetTrack, CellsStandOverThePrintedBoxes) {
  HudWorld world;
  // The sheet stands as high as keeps the buttons below it clear of the HUD band.
  const double left = 667 / 2.0 - 240, mid = 375 - 80 - 2 - 15 - 20 - 185 / 2.0;
  struct Box { int night, move; double x, y; };
  for (const Box& b : {Box{1, 1, left + 47.5, mid - 16}, Box{2, 10, left + 241, mid + 12},
                       Box{3, 11, left + 260.5, mid + 40}, Box{4, 20, left + 454, mid + 68}}) {
    const auto& cell = world.find(cellName(b.night, b.move));
    EXPECT_DOUBLE_EQ(cell.x, b.x) << b.night << "/" << b.move;
    EXPECT_DOUBLE_EQ(cell.y, b.y) << b.night << "/" << b.move;
  }
}

TEST(SheetTrack, WritesFromTheControllerFillAndClearCells) {
  HudWorld world;
  world.send(game::UpdateMoveTrack{.night = 2, .turn = 6, .spot = 57, .token = game::TrackToken::None});
  EXPECT_EQ(world.text(cellName(2, 6)).text(), "57");
  EXPECT_EQ(tokenLayer(world).numChildren(), 0u);
  world.send(game::UpdateMoveTrack{.night = 2, .turn = 6, .spot = std::nullopt, .token = game::TrackToken::None});
  EXPECT_EQ(world.text(cellName(2, 6)).text(), "");
}

TEST(SheetTrack, TokenBackgroundsAreReplacedAndClearedWithTheirCell) {
  HudWorld world;
  const SheetLayout l(667, 375);
  auto& sheet = *world.sheet;
  sheet.updateMoveTrack(40, 7, 1, TrackToken::Carriage);
  sheet.updateMoveTrack(41, 7, 1, TrackToken::Carriage);  // a carriage's second move lands here in a pass
  ASSERT_EQ(tokenLayer(world).numChildren(), 1u);
  const auto& bg = dynamic_cast<const Rect&>(*tokenLayer(world).child(0));
  EXPECT_EQ(bg.imagePath(), "images/carriageTokenBackground.png");
  EXPECT_DOUBLE_EQ(bg.contentBounds().xMin, l.columnX(7) - 14);
  EXPECT_DOUBLE_EQ((bg.contentBounds().yMin + bg.contentBounds().yMax) / 2, l.rowY(1));
  EXPECT_DOUBLE_EQ(bg.contentBounds().width(), 74 * 0.65);
  EXPECT_DOUBLE_EQ(world.find("sheet.tokens").alpha, 0.2);

  sheet.updateMoveTrack(41, 7, 1, TrackToken::Alley);
  ASSERT_EQ(tokenLayer(world).numChildren(), 1u);
  EXPECT_EQ(dynamic_cast<const Rect&>(*tokenLayer(world).child(0)).imagePath(), "images/alleyTokenBackground.png");
  EXPECT_DOUBLE_EQ(tokenLayer(world).child(0)->contentBounds().width(), 34 * 0.75);

  // A write without a token keeps the background; a clear takes it away.
  sheet.updateMoveTrack(42, 7, 1, TrackToken::None);
  EXPECT_EQ(tokenLayer(world).numChildren(), 1u);
  sheet.updateMoveTrack(std::nullopt, 7, 1, TrackToken::None);
  EXPECT_EQ(tokenLayer(world).numChildren(), 0u);
  EXPECT_EQ(world.text(cellName(1, 7)).text(), "");

  // Clearing a cell without a background only clears its text.
  sheet.updateMoveTrack(9, 8, 1, TrackToken::Alley);
  sheet.updateMoveTrack(10, 9, 1, TrackToken::None);
  sheet.updateMoveTrack(std::nullopt, 9, 1, TrackToken::None);
  EXPECT_EQ(tokenLayer(world).numChildren(), 1u);
  EXPECT_EQ(world.text(cellName(1, 8)).text(), "9");
}

TEST(SheetTrack, WritesOutsideTheTrackAreIgnored) {
  HudWorld world;
  // A carriage taken on move 20 lifts the move count to 21.
  world.send(game::UpdateMoveTrack{.night = 4, .turn = 21, .spot = 12, .token = game::TrackToken::Carriage});
  world.sheet->updateMoveTrack(13, 0, 1, TrackToken::None);
  world.sheet->updateMoveTrack(14, 5, 5, TrackToken::Alley);
  world.sheet->updateMoveTrack(15, 5, 0, TrackToken::None);
  EXPECT_EQ(tokenLayer(world).numChildren(), 0u);
  for (int night = 1; night <= 4; ++night)
    for (int move = 1; move <= 20; ++move) EXPECT_EQ(world.text(cellName(night, move)).text(), "");
}

TEST(SheetTrack, ReplayScreenHighlightsTheCellWrittenLast) {
  HudWorld world({.replay = true});
  using settings::style::kHudHighlight;
  using settings::style::kHudTitle;
  world.sheet->updateMoveTrack(20, 5, 1, TrackToken::None);
  world.sheet->updateMoveTrack(21, 6, 1, TrackToken::None);
  EXPECT_TRUE(sameColour(world.text(cellName(1, 5)).style().colour, kHudTitle));
  EXPECT_TRUE(sameColour(world.text(cellName(1, 6)).style().colour, kHudHighlight));
  // A clear moves the highlight too, so no filled cell stands highlighted.
  world.sheet->updateMoveTrack(std::nullopt, 7, 1, TrackToken::None);
  EXPECT_TRUE(sameColour(world.text(cellName(1, 6)).style().colour, kHudTitle));
  EXPECT_TRUE(sameColour(world.text(cellName(1, 7)).style().colour, kHudHighlight));
}

TEST(SheetTrack, BoardScreenNeverHighlights) {
  HudWorld world;
  world.sheet->updateMoveTrack(20, 5, 1, TrackToken::None);
  EXPECT_TRUE(sameColour(world.text(cellName(1, 5)).style().colour, settings::style::kHudTitle));
}

TEST(SheetHistory, WritesJacksSpotTapsOnlyAndSkipsSingleRecordSlots) {
  HudWorld world;
  game::GameHistory h;
  using testing::detectiveTap;
  using testing::jackTap;
  using testing::turnChange;
  h.slot(1, 5) = {jackTap(11, 1, 5), turnChange("jack", 1, 5), detectiveTap(3, 2, 1, 5)};
  h.slot(1, 6) = {jackTap(12, 1, 6)};  // a single record: not written
  h.slot(2, 8) = {jackTap(13, 2, 8, 12), jackTap(14, 2, 8, 12), turnChange("jack", 2, 8)};
  h.slot(3, 9) = {detectiveTap(4, 1, 3, 9), turnChange("detective", 3, 9)};
  h.slot(4, 2) = {jackTap(15, 4, 2, 0, true), turnChange("jack", 4, 2)};
  world.sheet->updateMoveTrack(99, 1, 1, TrackToken::None);  // the pass does not clear first

  world.send(game::ResumeGame{h});

  EXPECT_EQ(world.text(cellName(1, 5)).text(), "11");
  EXPECT_EQ(world.text(cellName(1, 6)).text(), "");
  // Both moves of the carriage are recorded under move 8; in play the second
  // one lands in the next cell, and so it does here.
  EXPECT_EQ(world.text(cellName(2, 8)).text(), "13");
  EXPECT_EQ(world.text(cellName(2, 9)).text(), "14");
  EXPECT_EQ(world.text(cellName(3, 9)).text(), "") << "a detective's crossing reached the sheet";
  EXPECT_EQ(world.text(cellName(4, 2)).text(), "15");
  EXPECT_EQ(world.text(cellName(1, 1)).text(), "99");
  ASSERT_EQ(tokenLayer(world).numChildren(), 2u);
  EXPECT_EQ(world.sheet->alpha, 0) << "the pass does not open the sheet";
}

TEST(SheetHistory, LoadedReplayFillsTheTrackAndHighlightsItsLastCell) {
  HudWorld world({.replay = true});
  world.startReplay(testing::shortGame());
  EXPECT_EQ(world.text(cellName(1, 5)).text(), "2");
  EXPECT_EQ(world.text(cellName(1, 6)).text(), "3");
  EXPECT_EQ(world.text(cellName(1, 7)).text(), "4");
  EXPECT_TRUE(sameColour(world.text(cellName(1, 7)).style().colour, settings::style::kHudHighlight));
  EXPECT_TRUE(sameColour(world.text(cellName(1, 6)).style().colour, settings::style::kHudTitle));
  EXPECT_EQ(world.text("sheet.hideout").text(), "6");
  EXPECT_TRUE(world.printed("[createMovementSheet][setHideout] Set Hideout 6"));
}

}  // namespace
}  // namespace nt::views

namespace nt::views {
namespace {

TEST(SheetPlace, WhatStandsBelowTheSheetKeepsClearOfTheHudBandAndItsTitleOnScreen) {
  struct Screen {
    double width, height;
    bool roomBelow;  // tall enough for the sheet, its title and its buttons over the band
  };
  const Screen screens[] = {{667, 375, true}, {812, 375, true}, {800, 360, true}, {512, 384, true},
                            {568, 320, false}, {480, 320, false}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    const SheetLayout sheet(s.width, s.height);
    const HudLayout hud(s.width, s.height);
    EXPECT_LE(sheet.centreY(), s.height / 2) << "never below the middle";
    EXPECT_GE(sheet.gameOverTitleY() - 15, 0) << "the title stays on the screen";
    if (s.roomBelow) {
      EXPECT_LT(sheet.buttonY() + 15, hud.bandTop()) << "the buttons and the hint stand clear of the band";
    }
  }
}

}  // namespace
}  // namespace nt::views
