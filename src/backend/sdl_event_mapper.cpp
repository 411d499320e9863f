#include "backend/sdl_event_mapper.h"

namespace nt::backend {

namespace {

// Points per renderer pixel differ on high-DPI screens.
double pixelsPerPoint(int pixels, int points) { return points > 0 ? static_cast<double>(pixels) / points : 1; }

}  // namespace

Point WindowGeometry::mouseToContent(double x, double y) const {
  const Letterbox b = letterbox();
  return {(x * pixelsPerPoint(outputW, windowW) - b.offsetX) / b.scale,
          (y * pixelsPerPoint(outputH, windowH) - b.offsetY) / b.scale};
}

Point WindowGeometry::fingerToContent(double fx, double fy) const {
  const Letterbox b = letterbox();
  return {(fx * outputW - b.offsetX) / b.scale, (fy * outputH - b.offsetY) / b.scale};
}

Point WindowGeometry::contentToMouse(Point p) const {
  const Letterbox b = letterbox();
  return {(b.offsetX + p.x * b.scale) / pixelsPerPoint(outputW, windowW),
          (b.offsetY + p.y * b.scale) / pixelsPerPoint(outputH, windowH)};
}

SdlEventMapper::SdlEventMapper(Input& input, ModifierQuery modifiers, TouchDeviceQuery touchDevices)
    : desktop_(input),
      modifiers_(modifiers ? std::move(modifiers) : ModifierQuery([] { return SDL_GetModState(); })),
      touchDevices_(touchDevices ? std::move(touchDevices)
                                 : TouchDeviceQuery([](SDL_TouchID id) { return SDL_GetTouchDeviceType(id); })) {}

DisplayEvent SdlEventMapper::handle(const SDL_Event& e, const WindowGeometry& g, double now) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return DisplayEvent::Quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return DisplayEvent::Quit;
      // Whatever the mouse held is let go without a tap: its button-up goes elsewhere.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) desktop_.cancel();
      return DisplayEvent::None;
    case SDL_KEYDOWN:
      // A held key repeats; the back button is pressed once.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        return DisplayEvent::Back;
      return DisplayEvent::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens already send finger events; SDL's copies as mouse events are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return DisplayEvent::None;
      const Point p = g.mouseToContent(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) desktop_.mouseDown(p.x, p.y, (modifiers_() & KMOD_CTRL) != 0);
      else desktop_.mouseUp(p.x, p.y);
      return DisplayEvent::None;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        const Point p = g.mouseToContent(e.motion.x, e.motion.y);
        desktop_.mouseMove(p.x, p.y);
      }
      return DisplayEvent::None;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return DisplayEvent::None;
      double notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) return DisplayEvent::None;  // a sideways scroll
#if SDL_VERSION_ATLEAST(2, 26, 0)
      const Point p = g.mouseToContent(e.wheel.mouseX, e.wheel.mouseY);
#else
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      const Point p = g.mouseToContent(mx, my);
#endif
      desktop_.wheel(p.x, p.y, notches, now);
      return DisplayEvent::None;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a touch screen's fingers are on the content. A trackpad's (macOS
      // reports them too) are at places on the pad, and its pointer already
      // comes as the mouse.
      if (touchDevices_(e.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return DisplayEvent::None;
      const Point p = g.fingerToContent(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) desktop_.fingerDown(e.tfinger.fingerId, p.x, p.y);
      else if (e.type == SDL_FINGERMOTION) desktop_.fingerMove(e.tfinger.fingerId, p.x, p.y);
      else desktop_.fingerUp(e.tfinger.fingerId, p.x, p.y);
      return DisplayEvent::None;
    }
    default:
      return DisplayEvent::None;
  }
}

}  // namespace nt::backend
