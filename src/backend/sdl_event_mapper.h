#pragma once
// SDL's window events as the app's touches and actions: the mouse and the
// trackpad stand in for a finger (see DesktopInput), Escape and a phone's
// back key are the board's back button, and closing the window ends the app.
// Kept apart from the window so that the mapping can be fed SDL_Event
// structs directly.
#include <SDL.h>

#include <functional>

#include "backend/desktop_input.h"
#include "backend/sdl_render_target.h"

namespace nt::backend {

// What the app must act on after a batch of events. Quit outranks Back.
enum class DisplayEvent { None, Back, Quit };

// Where the letterboxed content area sits in a window. Mouse positions come
// in window points, the renderer may have more pixels than that (high DPI),
// and fingers come as fractions of the window.
struct WindowGeometry {
  int windowW = 1, windowH = 1;  // points
  int outputW = 1, outputH = 1;  // renderer pixels
  double contentW = 1, contentH = 1;

  Letterbox letterbox() const { return Letterbox::fit(outputW, outputH, contentW, contentH); }
  Point mouseToContent(double x, double y) const;
  Point fingerToContent(double fx, double fy) const;
  // Content coordinates to window points (where a script's tap lands on screen).
  Point contentToMouse(Point p) const;
};

class SdlEventMapper {
 public:
  // The held modifier keys when a button goes down; SDL's keyboard state by default.
  using ModifierQuery = std::function<SDL_Keymod()>;
  // The kind of device a finger is on; SDL's own answer by default.
  using TouchDeviceQuery = std::function<SDL_TouchDeviceType(SDL_TouchID)>;

  explicit SdlEventMapper(Input& input, ModifierQuery modifiers = {}, TouchDeviceQuery touchDevices = {});

  DisplayEvent handle(const SDL_Event& event, const WindowGeometry& geometry, double now);
  // Once a frame, after the events: ends a wheel pinch that has gone quiet.
  void endFrame(double now) { desktop_.tick(now); }
  bool pinching() const { return desktop_.pinching(); }
  std::optional<double> restMs(double now) const { return desktop_.restMs(now); }

 private:
  DesktopInput desktop_;
  ModifierQuery modifiers_;
  TouchDeviceQuery touchDevices_;
};

}  // namespace nt::backend
