#pragma once
// Where the HUD's elements stand, in content units, for a screen of the
// given size. The band is centred at the bottom with its upper 80 points
// showing; the icon rows and the token buttons are placed from its edges.
namespace nt::views {

struct HudLayout {
  static constexpr double kBandWidth = 480, kBandHeight = 154, kBandShowing = 80;
  // The strip at the bottom of the screen that the map's viewport leaves to
  // the HUD (the band's rail reaches a little above it).
  static constexpr double kStripHeight = 77;
  static constexpr double kIconWidth = 30, kIconHeight = 50;
  // The icon row's spacing: each icon takes taps over a box this wide (a
  // fingertip and a point to spare), so the boxes tile the row and none of
  // them lies on a neighbour.
  static constexpr double kIconPitch = 45;
  static constexpr double kSelectedRise = 8;
  static constexpr double kTokenSlide = 50;      // one icon height: below the screen's edge
  static constexpr double kBadgeRaised = 5, kBadgeLowered = 50;  // below the Jack icon's centre

  double width, height;

  HudLayout(double screenWidth, double screenHeight) : width(screenWidth), height(screenHeight) {}

  double centreX() const { return width / 2; }
  double bandLeft() const { return centreX() - kBandWidth / 2; }
  double bandRight() const { return centreX() + kBandWidth / 2; }
  double bandTop() const { return height - kBandShowing; }
  double bandY() const { return bandTop() + kBandHeight / 2; }

  // Icon rows: the raised centre 5 points above the band's top edge.
  double raisedY() const { return bandTop() - 5; }
  double loweredY() const { return raisedY() + kIconHeight; }
  double selectedY() const { return raisedY() - kSelectedRise; }
  // Detective 1 is centred an icon width left of the band's right edge, the
  // others a pitch further each; Jack where detective 1 is.
  double detectiveX(int n) const { return bandRight() - kIconWidth - kIconPitch * (n - 1); }
  double jackX() const { return detectiveX(1); }
  // The badges rise to the left of the Jack icon, where the lowered detectives leave room.
  double carriageBadgeX() const { return jackX() - 47; }
  double alleyBadgeX() const { return jackX() - 96; }

  // Token buttons at the band's right end, the carriage outermost.
  double tokenY() const { return height - 30; }
  double carriageX() const { return bandRight() - 50; }
  // The carriage's count stands above its button, its right edge where the
  // Jack icon's tap box begins: drawn over the icon's hidden foot it would
  // take the icon's taps there.
  double carriageCountRight() const { return jackX() - kIconPitch / 2; }
  double alleyX() const { return bandRight() - 116; }
  // The hideout prompt and the status line take the token buttons' area.
  double promptX() const { return bandRight() - 73; }
  double promptY() const { return height - 40; }

  // Turn controls at the centre.
  double controlY() const { return height - 40; }
  double undoX() const { return centreX() - 50; }
  double quitX() const { return centreX() + 50; }
  double rewindX() const { return centreX() - 60; }
  double forwardX() const { return centreX() + 60; }

  // The band's top line.
  double topLineY() const { return bandTop() + 22; }
  double moveCountX() const { return centreX() - 90; }
  // The hideout number's left edge, clear of the replay's forward control
  // (its fingertip pad ends 82 right of the centre) whatever its digits.
  double hideoutLeft() const { return centreX() + 88; }

  // The night tally at the band's left end, the sheet hit area under it.
  double nightLabelLeft() const { return bandLeft() + 25; }
  double nightLabelY() const { return bandTop() + 20; }
  double sheetAreaLeft() const { return bandLeft() + 20; }
  // The sheet's 100-point-tall hit area shows its upper 44 points, a fingertip.
  double sheetAreaY() const { return height + 6; }
};

}  // namespace nt::views
