#pragma once
// Where the movement sheet's parts stand, in content units. The track
// cells must line up with the boxes printed on the sheet image, which is
// 480 x 185 and centred on the screen.
#include "game/move_track.h"

namespace nt::views {

struct SheetLayout {
  static constexpr double kSheetWidth = 480, kSheetHeight = 185;
  static constexpr int kRows = game::MoveTrack::kRows, kColumns = game::MoveTrack::kColumns;

  double width, height;

  SheetLayout(double screenWidth, double screenHeight) : width(screenWidth), height(screenHeight) {}

  double centreX() const { return width / 2; }
  double centreY() const { return height / 2; }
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
  double gameOverTitleY() const { return top() - 46; }
  double winnerY() const { return top() - 18; }
  double hintY() const { return bottom() + 20; }
  double buttonY() const { return bottom() + 20; }
};

}  // namespace nt::views
