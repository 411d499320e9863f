#pragma once
// The style settings: the one font of every text, and the HUD's colours.
#include <string>


namespace nt::settings::style {

// A free handwriting face (SIL Open Font License), shipped in the resources.
inline constexpr const char* kFontTitle = "DancingScript-Bold.otf";

// Components 0..1: one grey level or red, green, blue (0..255 divided by 255).
struct StyleColour {
  double r, g, b;
};

inline constexpr StyleColour kHudCount{0, 0, 0};
inline constexpr StyleColour kHudTitle{0, 0, 0};
// The band's paper, behind what the HUD writes over its other elements.
inline constexpr StyleColour kHudPaper{239 / 255.0, 227 / 255.0, 197 / 255.0};
inline constexpr StyleColour kHudHighlight{128 / 255.0, 2 / 255.0, 16 / 255.0};

// The smallest target a fingertip hits reliably, in points (content units):
// a control drawn smaller gets an unseen pad of at least this size.
inline constexpr double kFingertip = 44;

// Shown wherever no scene draws, also in the middle of scene fades.
inline constexpr StyleColour kBackground{197 / 255.0, 183 / 255.0, 172 / 255.0};

}  // namespace nt::settings::style
