#pragma once
// Where the movement sheet's parts stand, in content units. The track
// cells must line up with the boxes printed on the sheet image, which is
// 480 x 185 and centred on the screen.
#include <algorithm>

#include "game/move_track.h"
#include "views/hud_layout.h"

namespace nt::views {

struct SheetLayout {
  static constexpr double kSheetWidth = 480, kSheetHeight = 185;
  static constexpr int kRows = game::MoveTrack::kRows, kColumns = game::MoveTrack::kColumns;

  double width, height;

  SheetLayout(double screenWidth, double screenHeight) : width(screenWidth), height(screenHeight) {}

  // Half a button's height: the buttons and the hint below the sheet.
  static constexpr double kBelowHalf = 15;
  static constexpr double kBelow = 20;  // from the sheet's bottom edge to their middle
  static constexpr double kClearOfBand = 2;
  // Above the sheet: the game-over title and the line under it.
  static constexpr double kTitleRoom = 58;

  double centreX() const { return width / 2; }
  // The sheet's centre: the screen's, unless that would put what stands
  // below the sheet on the HUD's band; then as high as keeps it clear, but
  // never so high that the title above it leaves the screen (on the
  // shortest screens the buttons then stand on the band's rail).
  double centreY() const {
    const double clearOfBand = HudLayout(width, height).bandTop() - kClearOfBand - kBelowHalf - kBelow - kSheetHeight / 2;
    return std::max(std::min(height / 2, clearOfBand), kSheetHeight / 2 + kTitleRoom);
  }
  double left() const { return centreX() - kSheetWidth / 2; }
  double right() const { return centreX() + kSheetWidth / 2; }
  double top() const { return centreY() - kSheetHeight / 2; }
  double bottom() const { return centreY() + kSheetHeight / 2; }

  // Night r (1..4): 16 above the centre, then 12, 40 and 68 below it.
  double rowY(int night) const { return centreY() - 30 + 28 * (night - 0.5); }
  // Move c (1..20); the printed boxes of the second half stand 2 points further left.
  double columnX(int move) const { return left() + 26 + 21.5 * move - (move >= 11 ? 2 : 0); }
  // A token background's left edge stands 14 points left of its cell's centre.
  double tokenLeft(int move) const { return columnX(move) - 14; }

  double hideoutX() const { return centreX() + 2; }
  double hideoutY() const { return top() + 12; }
  double titleY() const { return top() - 20; }
  // At the game's end the title stands higher, over the line naming the winner.
  double gameOverTitleY() const { return top() - 42; }
  double winnerY() const { return top() - 16; }
  double hintY() const { return bottom() + kBelow; }
  double buttonY() const { return bottom() + kBelow; }
};

}  // namespace nt::views
