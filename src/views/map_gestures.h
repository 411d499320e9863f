#pragma once
// Pinch, pan and the glide to a marker for the map group. They change only
// the group's scale and position, bounded so that the board always fills
// the screen above the HUD's strip.
#include <memory>
#include <optional>

#include "framework/gestures.h"
#include "framework/runtime.h"
#include "views/hud_layout.h"

namespace nt::views {

class MapGestures {
 public:
  static constexpr double kHudStrip = HudLayout::kStripHeight;  // kept free at the bottom of the screen
  static constexpr double kMaxZoom = 4;    // never more than four screens (or viewports)

  // `map` is the group that pans and zooms; it must outlive this object.
  MapGestures(Runtime& runtime, Group& map);

  // W, H and Hv: the screen and the viewport above the HUD's strip.
  double screenWidth() const;
  double screenHeight() const;
  double viewportHeight() const;

  // Whether a scale keeps the contents at least a screen wide and a
  // viewport high and at most four times either.
  bool scaleAllowed(double scale) const;
  // A group position kept so the contents cover the screen above the strip,
  // at the scale in force now.
  Point clamp(Point position) const;

  void onGesture(const GestureReport& report);
  // Glides the map until the marker's foot is at the middle of the screen,
  // as far as the clamp allows, at one millisecond per point of the longer way.
  void focusOn(const DisplayObject& marker);
  // Stops a glide under way where it is.
  void stop() { stopGlide(); }
  // Stops a glide and puts the map at once at this position and scale.
  void jumpTo(Point position, double scale);

 private:
  struct ContentSize {
    double width = 0, height = 0;  // unscaled, from the board's top-left corner to the far edges of the contents
  };
  ContentSize contentSize() const;
  void onPinch(const GestureReport& report);
  void onPan(const GestureReport& report);
  void takeFocus();
  void giveFocusBack();
  void setScale(double scale);
  void stopGlide();

  Runtime& runtime_;
  Group& map_;
  double pinchStartScale_ = 1;
  Point panStart_;
  std::optional<TweenId> glide_;
};

}  // namespace nt::views
