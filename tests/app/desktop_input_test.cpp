/*
 * Feeds mouse, wheel, finger and key events in at three levels and checks the taps, pans, pinches
 * and app actions that come out. The first tests call DesktopInput directly with content
 * coordinates. The next build SDL events and send them through SdlEventMapper with a window
 * geometry, which puts the letterbox mapping in the path too. The last open a window on SDL's
 * dummy driver and pump SDL's queue. Gesture results pile up in the fixture's reports and
 * tapPoints until a test clears them. Times are passed in as plain numbers, so no test waits on a
 * clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "backend/desktop_input.h"
#include "backend/sdl_display.h"
#include "backend/sdl_event_mapper.h"
#include "framework/runtime.h"

namespace {

// A stage with one tappable square and a pan/pinch surface behind it.
struct DesktopFixture : ::testing::Test {
  // Declared before desktop, which is built from rt.input(): members are constructed in this order
  // and destroyed in reverse, so the runtime outlives the input that feeds it.
  nt::Runtime rt{nt::RuntimeConfig{}};
  nt::backend::DesktopInput desktop{rt.input()};
  std::vector<nt::GestureReport> reports;
  int taps = 0;
  std::vector<nt::Point> tapPoints;

  // One rect takes both the gestures and the taps, so a press that is read as the wrong kind shows
  // up in the other record. With its anchors at 0 it reaches from the origin to (400, 300), and
  // the points used below fall on it.
  void SetUp() override {
    auto surface = nt::make<nt::Rect>(400, 300);
    surface->anchorX = surface->anchorY = 0;
    rt.stage().insert(surface);
    rt.input().attachGestures(surface, [this](const nt::GestureReport& r) { reports.push_back(r); });
    surface->addTapListener([this](const nt::TapEvent& e) {
      ++taps;
      tapPoints.push_back({e.x, e.y});
      return true;
    });
  }
  // Looks through the reports gathered since the last clear, not just the newest one. A test that
  // checks a second gesture of the same kind has to clear reports first, or the earlier gesture
  // would satisfy it.
  bool saw(const std::string& id, const std::string& phase) const {
    for (const auto& r : reports)
      if (r.id == id && r.phase == phase) return true;
    return false;
  }
};

}  // namespace

TEST_F(DesktopFixture, AClickIsATapAndADragPans) {
  // One unit of travel between press and release still counts as a click. The drag below moves 30
  // across and 10 down, which is enough to become a pan.
  desktop.mouseDown(50, 50, false);
  desktop.mouseUp(51, 50);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(reports.empty());

  desktop.mouseDown(50, 50, false);
  desktop.mouseMove(80, 60);
  desktop.mouseUp(80, 60);
  EXPECT_EQ(taps, 1) << "a drag is no tap";
  EXPECT_TRUE(saw("pan", "began"));
  EXPECT_TRUE(saw("pan", "ended"));
}

TEST_F(DesktopFixture, CtrlDragPinchesAboutThePointer) {
  desktop.mouseDown(200, 150, true);  // two fingers 80 apart about the pointer
  desktop.mouseMove(200, 140);        // up by 10: they spread to 100
  // An assertion that stops the test, because reports.back() below is undefined on an empty
  // vector.
  ASSERT_TRUE(saw("pinch", "began"));
  for (const auto& r : reports) {
    if (r.phase == "began") {
      EXPECT_EQ(r.scale, 1);
    }
  }
  // The scale at spread 100 serves as the base, so the check does not depend on the spread at
  // which the pinch began. Another 10 up adds 10 on each side, giving 120, and the ratio of the
  // two scales must be 1.2.
  const double at100 = reports.back().scale;
  desktop.mouseMove(200, 130);  // and to 120
  const auto& last = reports.back();
  EXPECT_NEAR(last.x, 200, 1e-9);
  EXPECT_NEAR(last.y, 150, 1e-9);
  EXPECT_NEAR(last.scale / at100, 120.0 / 100.0, 1e-9) << "the scale follows the fingers' spread";
  desktop.mouseUp(200, 130);
  EXPECT_TRUE(saw("pinch", "ended"));
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(desktop.pinching());
}

TEST_F(DesktopFixture, TheWheelPinchesAndEndsWhenQuiet) {
  // The wheel has no release, so the pinch it starts ends by time alone. The last notch comes at
  // 16, which makes 16 + kWheelIdleMs the moment it is due to end. At 100 only 84 ms have passed
  // and the pinch is still on.
  desktop.wheel(100, 100, 1, 0);
  desktop.wheel(100, 100, 1, 16);
  ASSERT_TRUE(saw("pinch", "began"));
  EXPECT_GT(reports.back().scale, 1.0);
  desktop.tick(100);
  EXPECT_TRUE(desktop.pinching()) << "still inside the quiet time";
  // A loop may rest only until the frame that ends it.
  EXPECT_EQ(desktop.restMs(100), 16 + nt::backend::DesktopInput::kWheelIdleMs - 100);
  // Exactly at the limit the pinch is already over, so a loop that rests for the time restMs gave
  // finds it ended on waking.
  desktop.tick(16 + nt::backend::DesktopInput::kWheelIdleMs);
  EXPECT_FALSE(desktop.pinching());
  EXPECT_TRUE(saw("pinch", "ended"));
  EXPECT_EQ(desktop.restMs(1000), std::nullopt) << "no pinch: nothing due";

  reports.clear();
  desktop.wheel(100, 100, -2, 1000);  // zoom out
  desktop.wheel(100, 100, -2, 1010);
  ASSERT_FALSE(reports.empty());
  EXPECT_LT(reports.back().scale, 1.0);
}

TEST_F(DesktopFixture, TwoRealFingersPinch) {
  desktop.fingerDown(1, 100, 100);
  desktop.fingerDown(2, 200, 100);
  desktop.fingerMove(2, 240, 100);
  EXPECT_TRUE(saw("pinch", "began"));
  desktop.fingerUp(2, 240, 100);
  desktop.fingerUp(1, 100, 100);
  EXPECT_TRUE(saw("pinch", "ended"));
  EXPECT_EQ(taps, 0);
}

// ---- The window: SDL events through the letterbox into touches and actions ----

namespace {

using nt::backend::DisplayEvent;
using nt::backend::Letterbox;
using nt::backend::WindowGeometry;

constexpr double kContentW = 667, kContentH = 375;  // the landscape phone's content area

// Builds a geometry whose window size is in points and whose output size is in pixels. For
// example, window(600, 1000, 2) is 600 x 1000 points drawn on 1200 x 2000 pixels, as on a dense
// screen.
WindowGeometry window(int w, int h, int pixelsPerPoint = 1) {
  return {w, h, w * pixelsPerPoint, h * pixelsPerPoint, kContentW, kContentH};
}

// SDL's mouse positions are whole numbers, so the point is rounded. In a 1000 x 1000 window
// content x 200 lies at 299.85 and is sent as 300, which maps back to 200.1. Tests that go through
// here need a tolerance for that.
SDL_Event button(Uint32 type, nt::Point at, Uint8 which = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = static_cast<Sint32>(std::lround(at.x));
  e.button.y = static_cast<Sint32>(std::lround(at.y));
  return e;
}

SDL_Event motion(nt::Point at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(std::lround(at.x));
  e.motion.y = static_cast<Sint32>(std::lround(at.y));
  return e;
}

// Fills both the whole and the precise scroll amounts, as SDL does. For a y of 0.25 the whole
// amount is cut to 0 and just preciseY still carries the movement.
SDL_Event wheel(nt::Point at, float y, float x = 0, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  e.wheel.x = static_cast<Sint32>(x);
  e.wheel.preciseX = x;
  e.wheel.direction = direction;
  e.wheel.mouseX = static_cast<Sint32>(std::lround(at.x));
  e.wheel.mouseY = static_cast<Sint32>(std::lround(at.y));
  return e;
}

// The event holds no modifier state. Ctrl reaches the mapper through the fixture's held member
// instead.
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// The numbers are arbitrary and just have to differ: the fixture's device lookup calls the first a
// direct touch screen and any other id an indirect pad.
constexpr SDL_TouchID kTouchScreen = 1, kTrackpad = 2;

// fx and fy are fractions of the window from 0 to 1, as SDL reports fingers, not window points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy, SDL_TouchID device = kTouchScreen) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = fx;
  e.tfinger.y = fy;
  return e;
}

// Puts the mapper in front of the same runtime input, so its results arrive in the base fixture's
// records. Both callbacks stand in for SDL's global state: one returns the modifiers held now, the
// other the kind of touch device.
struct WindowFixture : DesktopFixture {
  SDL_Keymod held = KMOD_NONE;
  nt::backend::SdlEventMapper mapper{rt.input(), [this] { return held; }, [](SDL_TouchID device) {
                                       return device == kTouchScreen ? SDL_TOUCH_DEVICE_DIRECT
                                                                     : SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
                                     }};
  WindowGeometry geometry = window(1334, 750);

  // Passes the current geometry with each event, so a test can change the window between events by
  // assigning to geometry. Mouse and key events leave now at 0; wheel events need real times
  // because their pinch ends by time.
  DisplayEvent send(const SDL_Event& e, double now = 0) { return mapper.handle(e, geometry, now); }
  nt::Point at(double x, double y) const { return geometry.contentToMouse({x, y}); }
  void click(nt::Point p) {
    send(button(SDL_MOUSEBUTTONDOWN, p));
    send(button(SDL_MOUSEBUTTONUP, p));
  }
};

}  // namespace

TEST(WindowGeometry, TheContentAreaIsLetterboxedWholeIntoAnyWindow) {
  struct Case {
    int w, h;
    double scale, offsetX, offsetY;
  } cases[] = {
      {1334, 750, 2, 0, 0},                                   // the phone's own size
      {667, 375, 1, 0, 0},                                    // half of it
      {1000, 1000, 1000 / 667.0, 0, (1000 - 375 * 1000 / 667.0) / 2},  // square: bars above and below
      {600, 1000, 600 / 667.0, 0, (1000 - 375 * 600 / 667.0) / 2},     // held upright
      {2000, 375, 1, (2000 - 667) / 2.0, 0},                   // wide: bars at the sides
      {1920, 1080, 1920 / 667.0, 0, (1080 - 375 * 1920 / 667.0) / 2},  // 16:9 is a shade taller than the phone
  };
  // The scale is the smaller of the two side ratios. For 1920 x 1080 these are 1920 / 667 = 2.8786
  // and 1080 / 375 = 2.88, so the width decides and bars of about 0.27 are left above and below.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Letterbox b = window(c.w, c.h).letterbox();
    EXPECT_NEAR(b.scale, c.scale, 1e-9);
    EXPECT_NEAR(b.offsetX, c.offsetX, 1e-9);
    EXPECT_NEAR(b.offsetY, c.offsetY, 1e-9);
    // The aspect ratio is kept and the content fills the window along one side.
    const double shownW = kContentW * b.scale, shownH = kContentH * b.scale;
    EXPECT_LE(shownW, c.w + 1e-9);
    EXPECT_LE(shownH, c.h + 1e-9);
    EXPECT_TRUE(std::abs(shownW - c.w) < 1e-9 || std::abs(shownH - c.h) < 1e-9);
  }
  // A minimised window has no pixels; points still map to finite content coordinates.
  const nt::Point p = window(0, 0).mouseToContent(0, 0);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Finger positions are the mouse point divided by the window size in points, so the pixel density
// must cancel out. The corners (0, 0) and (667, 375) are included because an offset or scale error
// is largest there.
TEST(WindowGeometry, MousePointsAndFingersMapToTheSameContentPointAtAnyDensity) {
  for (int density : {1, 2}) {
    for (auto g : {window(1334, 750, density), window(900, 900, density), window(500, 800, density)}) {
      SCOPED_TRACE(std::to_string(g.windowW) + "x" + std::to_string(g.windowH) + " at " + std::to_string(density));
      for (nt::Point content : {nt::Point{0, 0}, nt::Point{333.5, 187.5}, nt::Point{667, 375}, nt::Point{12, 300}}) {
        const nt::Point mouse = g.contentToMouse(content);
        const nt::Point back = g.mouseToContent(mouse.x, mouse.y);
        EXPECT_NEAR(back.x, content.x, 1e-9);
        EXPECT_NEAR(back.y, content.y, 1e-9);
        const nt::Point viaFinger = g.fingerToContent(mouse.x / g.windowW, mouse.y / g.windowH);
        EXPECT_NEAR(viaFinger.x, content.x, 1e-9);
        EXPECT_NEAR(viaFinger.y, content.y, 1e-9);
      }
    }
  }
}

TEST_F(WindowFixture, AClickIsATapWhereverTheWindowPutsTheContent) {
  for (auto g : {window(1334, 750), window(1000, 1000), window(600, 1000, 2), window(2000, 375)}) {
    // Assigned before at() is called, since at() uses the current geometry to find where the
    // content point lies in this window.
    geometry = g;
    tapPoints.clear();
    click(at(200, 100));
    ASSERT_EQ(tapPoints.size(), 1u) << g.windowW << "x" << g.windowH;
    EXPECT_NEAR(tapPoints[0].x, 200, 1.5);  // window points are whole numbers
    EXPECT_NEAR(tapPoints[0].y, 100, 1.5);
  }
  // The bars show no content: a click there taps nothing.
  geometry = window(2000, 375);
  // taps runs on across the windows above, so the check compares with its value here. The click at
  // 100 maps to 100 - 666.5 = -566.5 in content units, well outside the surface.
  const int before = taps;
  click({100, 100});  // left of the content, which starts at x = 666.5
  EXPECT_EQ(taps, before);
}

TEST_F(WindowFixture, ADragPansAndOnlyTheLeftButtonTouches) {
  send(button(SDL_MOUSEBUTTONDOWN, at(50, 50)));
  send(motion(at(90, 70)));
  send(button(SDL_MOUSEBUTTONUP, at(90, 70)));
  EXPECT_TRUE(saw("pan", "began"));
  EXPECT_TRUE(saw("pan", "ended"));
  EXPECT_EQ(taps, 0);

  // The other buttons, and the mouse events SDL copies from a touch screen, do nothing.
  click(at(50, 50));
  const int clicked = taps;
  send(button(SDL_MOUSEBUTTONDOWN, at(50, 50), SDL_BUTTON_RIGHT));
  send(button(SDL_MOUSEBUTTONUP, at(50, 50), SDL_BUTTON_RIGHT));
  // Same button and same place as a real click; only the SDL_TOUCH_MOUSEID source differs. The
  // finger events already deliver that touch, so handling the copy as well would count it twice.
  auto fromTouch = button(SDL_MOUSEBUTTONDOWN, at(50, 50));
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  send(fromTouch);
  fromTouch.type = SDL_MOUSEBUTTONUP;
  send(fromTouch);
  EXPECT_EQ(taps, clicked);
}

TEST_F(WindowFixture, CtrlDragAndTheWheelPinchAboutThePointer) {
  // Set before the press, because the modifier is read through the callback while an event is
  // handled.
  held = KMOD_LCTRL;
  send(button(SDL_MOUSEBUTTONDOWN, at(200, 150)));
  send(motion(at(200, 120)));
  ASSERT_TRUE(saw("pinch", "began"));
  EXPECT_NEAR(reports.back().x, 200, 1);
  EXPECT_NEAR(reports.back().y, 150, 1);
  EXPECT_GT(reports.back().scale, 1) << "dragging up zooms in";
  send(button(SDL_MOUSEBUTTONUP, at(200, 120)));
  EXPECT_TRUE(saw("pinch", "ended"));
  EXPECT_EQ(taps, 0);
  held = KMOD_NONE;

  struct Case {
    const char* name;
    float y;
    Uint32 direction;
    bool zoomsIn;
  } cases[] = {{"up", 1, SDL_MOUSEWHEEL_NORMAL, true},
               {"down", -1, SDL_MOUSEWHEEL_NORMAL, false},
               {"up on a natural-scrolling trackpad", 1, SDL_MOUSEWHEEL_FLIPPED, false},
               {"a fraction of a notch", 0.25f, SDL_MOUSEWHEEL_NORMAL, true}};
  double now = 1000;
  // A flipped direction means SDL has turned the sign round, so y = 1 with SDL_MOUSEWHEEL_FLIPPED
  // counts as -1 and zooms out. Each case ends its own pinch through endFrame and moves on by 1000
  // ms, so the next begins a fresh one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    send(wheel(at(300, 100), c.y, 0, c.direction), now);
    send(wheel(at(300, 100), c.y, 0, c.direction), now + 16);
    ASSERT_TRUE(saw("pinch", "began"));
    EXPECT_NEAR(reports.back().x, 300, 1);
    EXPECT_NEAR(reports.back().y, 100, 1);
    EXPECT_EQ(reports.back().scale > 1, c.zoomsIn) << reports.back().scale;
    mapper.endFrame(now + 16 + nt::backend::DesktopInput::kWheelIdleMs);
    EXPECT_TRUE(saw("pinch", "ended"));
    EXPECT_FALSE(mapper.pinching());
    now += 1000;
  }
  // A sideways scroll is no pinch.
  reports.clear();
  send(wheel(at(300, 100), 0, 1), now);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(mapper.pinching());
}

TEST_F(WindowFixture, EscapeIsTheBackButtonAndClosingTheWindowQuits) {
  // Pairs an event with the one action handle() returns for it. A repeated Escape gives None, so
  // holding the key goes back one step, not one for each repeat.
  struct Case {
    const char* name;
    SDL_Event event;
    DisplayEvent expected;
  } cases[] = {
      {"Escape", key(SDLK_ESCAPE), DisplayEvent::Back},
      {"a phone's back key", key(SDLK_AC_BACK), DisplayEvent::Back},
      {"Escape held down", key(SDLK_ESCAPE, true), DisplayEvent::None},
      {"another key", key(SDLK_SPACE), DisplayEvent::None},
      {"the window closed", windowEvent(SDL_WINDOWEVENT_CLOSE), DisplayEvent::Quit},
      {"the last window gone", [] { SDL_Event e{}; e.type = SDL_QUIT; return e; }(), DisplayEvent::Quit},
      {"the phone ending the app", [] { SDL_Event e{}; e.type = SDL_APP_TERMINATING; return e; }(),
       DisplayEvent::Quit},
      {"the window resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), DisplayEvent::None},
  };
  for (const auto& c : cases) EXPECT_EQ(send(c.event), c.expected) << c.name;
}

TEST_F(WindowFixture, LosingTheWindowLetsGoOfTheMouseWithoutATap) {
  // If the press outlived the loss of focus, the late release would turn it into a tap, and the
  // next press could join it as a second finger and start a pinch.
  send(button(SDL_MOUSEBUTTONDOWN, at(50, 50)));
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  send(button(SDL_MOUSEBUTTONUP, at(50, 50)));  // the button came up over another window
  EXPECT_EQ(taps, 0);
  click(at(60, 60));
  EXPECT_EQ(taps, 1) << "the next click is a tap again, not a second finger";
  EXPECT_FALSE(saw("pinch", "began"));

  held = KMOD_LCTRL;
  send(button(SDL_MOUSEBUTTONDOWN, at(200, 150)));
  send(motion(at(200, 100)));
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(mapper.pinching());
  // Either phase is accepted: what matters is that the listener is told the pinch is over.
  EXPECT_TRUE(saw("pinch", "cancelled") || saw("pinch", "ended"));
}

TEST_F(WindowFixture, FingersOnATouchScreenLandThroughTheLetterbox) {
  geometry = window(1000, 1000);
  const nt::Point p = at(100, 80);
  // Both axes are divided by 1000 because this window is 1000 x 1000 points. Fingers are not
  // rounded to whole points, hence a tolerance of 1e-3 where the mouse needs about 1.
  send(finger(SDL_FINGERDOWN, 7, p.x / 1000, p.y / 1000));
  send(finger(SDL_FINGERUP, 7, p.x / 1000, p.y / 1000));
  ASSERT_EQ(tapPoints.size(), 1u);
  EXPECT_NEAR(tapPoints[0].x, 100, 1e-3);
  EXPECT_NEAR(tapPoints[0].y, 80, 1e-3);

  // The pinch begins once the second finger has moved, when the fingers are 220 - 100 = 120 apart.
  // At 260 they are 160 apart, so the scale is 160 / 120 and not 160 / 100.
  const nt::Point a = at(100, 100), b = at(200, 100), b1 = at(220, 100), b2 = at(260, 100);
  send(finger(SDL_FINGERDOWN, 1, a.x / 1000, a.y / 1000));
  send(finger(SDL_FINGERDOWN, 2, b.x / 1000, b.y / 1000));
  send(finger(SDL_FINGERMOTION, 2, b1.x / 1000, b1.y / 1000));
  ASSERT_TRUE(saw("pinch", "began"));
  send(finger(SDL_FINGERMOTION, 2, b2.x / 1000, b2.y / 1000));
  EXPECT_NEAR(reports.back().scale, 160.0 / 120.0, 1e-3) << "from the spread when the pinch began";
  send(finger(SDL_FINGERUP, 2, b2.x / 1000, b2.y / 1000));
  send(finger(SDL_FINGERUP, 1, a.x / 1000, a.y / 1000));

  // A trackpad's fingers are places on the pad, not on the screen: its pointer is the mouse.
  reports.clear();
  tapPoints.clear();
  // The same kind of spreading movement as above, but from an indirect device. If it were mapped
  // onto the window it would pinch at a place the pointer is not.
  send(finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f, kTrackpad));
  send(finger(SDL_FINGERDOWN, 4, 0.3f, 0.1f, kTrackpad));
  send(finger(SDL_FINGERMOTION, 4, 0.5f, 0.1f, kTrackpad));
  send(finger(SDL_FINGERUP, 4, 0.5f, 0.1f, kTrackpad));
  send(finger(SDL_FINGERUP, 3, 0.1f, 0.1f, kTrackpad));
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(tapPoints.empty());
}

// The real window on SDL's dummy video driver, fed through SDL's own queue.
// The driver is asked for only while the window opens: the app runs that
// other tests start inherit this process's environment.
namespace {

struct DummyVideo {
  DummyVideo() { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }
  ~DummyVideo() { ::unsetenv("SDL_VIDEODRIVER"); }
};

std::unique_ptr<nt::backend::SdlDisplay> openDummyWindow(std::string& error) {
  // The local lives until open() has returned, so the driver is chosen while the variable is set
  // and the variable is gone before the caller goes on.
  DummyVideo video;
  nt::backend::DisplayConfig config;
  config.resourceDir = NT_TEST_RESOURCES;
  return nt::backend::SdlDisplay::open(config, error);
}

}  // namespace

TEST(DesktopWindow, APumpedBatchQuitsEvenAfterABackKey) {
  std::string error;
  auto display = openDummyWindow(error);
  if (!display) GTEST_SKIP() << "no dummy video driver: " << error;
  nt::Runtime rt{nt::RuntimeConfig{}};

  SDL_Event esc = key(SDLK_ESCAPE);
  // SDL copies the event into its queue, so esc can be pushed again later. The second pump returns
  // None because the first has emptied the queue of it.
  SDL_PushEvent(&esc);
  EXPECT_EQ(display->pump(rt.input(), 0), DisplayEvent::Back);
  EXPECT_EQ(display->pump(rt.input(), 16), DisplayEvent::None);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The quit goes in first and the key after it. A pump that just kept the latest action would
  // return Back here.
  SDL_PushEvent(&quit);
  SDL_PushEvent(&esc);
  EXPECT_EQ(display->pump(rt.input(), 32), DisplayEvent::Quit) << "a later Back must not hide the quit";

  // The window keeps the content area letterboxed at whatever size it is made.
  const auto g = display->geometry();
  EXPECT_EQ(g.contentW, 667);
  EXPECT_GT(g.windowW, 0);
  const Letterbox b = display->letterbox();
  // The letterbox is measured in output pixels: offset plus half the scaled content must meet the
  // middle of the output on both axes, which means equal bars on opposite sides.
  EXPECT_NEAR(b.offsetX + 667 * b.scale / 2, g.outputW / 2.0, 1e-6);
  EXPECT_NEAR(b.offsetY + 375 * b.scale / 2, g.outputH / 2.0, 1e-6);
}

TEST(DesktopWindow, APhoneTakesItsScreenAsTheDevice) {
  std::string error;
  auto display = openDummyWindow(error);
  if (!display) GTEST_SKIP() << "no dummy video driver: " << error;
  EXPECT_NEAR(display->pixelsPerUnit(), 2, 1e-9);
  const auto before = display->measurer();

  // A tall phone of 2400 x 1080 pixels held sideways: content 800 x 360 at three pixels a unit.
  display->useDevice(2400, 1080, 800, 360);
  // 2400 / 800 and 1080 / 360 both give 3.
  EXPECT_NEAR(display->pixelsPerUnit(), 3, 1e-9);
  EXPECT_EQ(display->geometry().contentW, 800);
  EXPECT_EQ(display->geometry().contentH, 360);
  ASSERT_NE(display->measurer(), before) << "texts are measured for the new density";
  const nt::TextStyle style{.font = "DancingScript-Bold.otf", .size = 20};
  // The old measurer is still used after the switch. Glyph sizes are fitted to the pixel density,
  // so the two widths may differ slightly, and 10 percent is allowed.
  const auto a = before->measure(style, "Night"), b = display->measurer()->measure(style, "Night");
  EXPECT_GT(b.width, 0);
  EXPECT_NEAR(a.width, b.width, a.width * 0.1) << "a text keeps its size in content units";
}
