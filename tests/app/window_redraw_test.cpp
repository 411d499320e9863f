// A window at rest draws again, whatever its display list shows, when what
// it last drew is no longer on the screen or no longer right: the window
// exposed, resized or its textures lost, or a picture it drew without come
// in. The real app in a window on SDL's dummy video driver.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "app/app.h"
#include "app/app_session.h"
#include "framework/shapes.h"
#include "support/run_app.h"

namespace {

using nt::app::AppSession;

class WindowRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = nt::testing::freshDir("redraw");
    nt::app::Options o;
    o.documents = dir_ / "docs";
    o.resources = NT_TEST_RESOURCES;
    // The driver only while the window opens: apps that other tests start inherit the environment.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    int status = -1;
    session_ = nt::app::setUpApp(o, status);
    ::unsetenv("SDL_VIDEODRIVER");
    if (!session_) GTEST_SKIP() << "no window on the dummy video driver: " << status;
    // The menu faded in, its pictures in (their decoder runs on the wall clock), and still.
    settle();
  }

  // Frames on the virtual clock until a second of them draws nothing.
  void settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int still = 0;
    while (still < 60 && std::chrono::steady_clock::now() < deadline) {
      const auto drawn = session_->framesDrawn();
      ASSERT_EQ(session_->frame(), AppSession::Frame::Continue);
      still = session_->framesDrawn() == drawn && session_->display().picturesReady() ? still + 1 : 0;
    }
    ASSERT_EQ(still, 60) << "the menu never came to rest";
  }

  // Frames drawn over `frames` frames.
  std::uint64_t drawnOver(int frames) {
    const auto before = session_->framesDrawn();
    for (int i = 0; i < frames; ++i) session_->frame();
    return session_->framesDrawn() - before;
  }

  // The colour of one window pixel of the last drawn frame.
  SDL_Color pixel(nt::Point window) {
    const auto file = dir_ / "frame.png";
    std::string error;
    EXPECT_TRUE(session_->display().saveScreenshot(file, error)) << error;
    SDL_Surface* shot = IMG_Load(file.c_str());
    EXPECT_NE(shot, nullptr);
    if (!shot) return {};
    SDL_Color c{};
    Uint32 value = 0;
    const int x = static_cast<int>(window.x), y = static_cast<int>(window.y);
    SDL_LockSurface(shot);
    std::memcpy(&value, static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * shot->format->BytesPerPixel,
                shot->format->BytesPerPixel);
    SDL_UnlockSurface(shot);
    SDL_GetRGBA(value, shot->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(shot);
    return c;
  }

  static SDL_Window* window() {
    for (Uint32 id = 1; id < 16; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }

  std::filesystem::path dir_;
  std::unique_ptr<AppSession> session_;
};

TEST_F(WindowRedraw, ExposedResizedOrItsTexturesLostTheStillWindowIsDrawnOnceMore) {
  struct Case {
    const char* what;
    void (*happen)();
  };
  const Case cases[] = {
      {"exposed",
       [] {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_EXPOSED;
         e.window.windowID = SDL_GetWindowID(window());
         SDL_PushEvent(&e);
       }},
      {"its textures lost",
       [] {
         SDL_Event e{};
         e.type = SDL_RENDER_TARGETS_RESET;
         SDL_PushEvent(&e);
       }},
      {"resized", [] { SDL_SetWindowSize(window(), 900, 400); }},
  };
  ASSERT_NE(window(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(drawnOver(30), 0u) << "at rest before";
    c.happen();
    EXPECT_EQ(drawnOver(30), 1u);
  }
  // The frame drawn after the resize is laid out for the window's new size:
  // the content fills it, with no bar at either side.
  const auto g = session_->display().geometry();
  EXPECT_EQ(g.windowW, 900);
  const auto box = session_->display().letterbox();
  EXPECT_NEAR(box.offsetX, 0, 1);
  EXPECT_NEAR(box.offsetY, 0, 1);
  const SDL_Color edge = pixel({1, g.outputH / 2.0});
  EXPECT_GT(edge.r + edge.g + edge.b, 0) << "the menu reaches the window's edge";
}

TEST_F(WindowRedraw, TheWindowLeavingTheScreenIsToldOnceAndWhatThatChangesIsDrawn) {
  nt::Runtime& rt = session_->runtime();
  // Stands for what a scene puts away when the app leaves the screen.
  auto veil = std::make_shared<nt::Rect>(rt.build().width, rt.build().height, nt::Colour{0, 0, 0, 1});
  veil->anchorX = veil->anchorY = 0;
  veil->isVisible = false;
  rt.stage().insert(veil);
  int told = 0;
  auto heard = rt.onLeftScreen([&](const nt::Runtime::LeftScreen&) {
    ++told;
    veil->isVisible = !veil->isVisible;
  });
  ASSERT_EQ(drawnOver(30), 0u) << "at rest before";
  struct Case {
    const char* what;
    Uint32 type;
    Uint8 windowEvent;
  };
  const Case cases[] = {
      {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED},
      {"hidden", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN},
      {"sent to the background", SDL_APP_WILLENTERBACKGROUND, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = told;
    SDL_Event e{};
    e.type = c.type;
    e.window.event = c.windowEvent;
    e.window.windowID = SDL_GetWindowID(window());
    SDL_PushEvent(&e);
    EXPECT_EQ(drawnOver(30), 1u) << "what it put away is drawn, once";
    EXPECT_EQ(told, before + 1);
  }
  // A window that only loses the focus stays in sight: nothing is put away.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(window());
  SDL_PushEvent(&e);
  const int before = told;
  EXPECT_EQ(drawnOver(30), 0u);
  EXPECT_EQ(told, before);
}

TEST_F(WindowRedraw, APictureThatComesInAfterItWasFirstDrawnIsDrawnWhenItArrives) {
  nt::Runtime& rt = session_->runtime();
  const nt::Point middle = session_->toWindow({rt.build().width / 2, rt.build().height / 2});
  const SDL_Color menu = pixel(middle);
  const auto showsMenu = [&](const SDL_Color& c) {
    return std::make_tuple(c.r, c.g, c.b) == std::make_tuple(menu.r, menu.g, menu.b);
  };
  // A picture the menu has not shown, so it is still to be decoded.
  auto icon = nt::Rect::image("images/appIcon.png", 200, 200);
  icon->x = rt.build().width / 2;
  icon->y = rt.build().height / 2;
  rt.stage().insert(icon);
  ASSERT_EQ(drawnOver(1), 1u) << "the new object is drawn, without its picture yet";
  // The decoder's thread may win the race and finish while that frame is
  // drawn (a busy machine can stop the event thread for that long); then the
  // picture shows at once and one more frame is drawn, as what was
  // taken in the middle of a frame always is. Usually it comes in
  // later and only its arrival draws again.
  const bool shownAtOnce = !showsMenu(pixel(middle));

  // Nothing else changes: the frames that follow draw only because the picture came in.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::uint64_t drawn = 0;
  bool shown = shownAtOnce;
  while ((drawn == 0 || !shown) && std::chrono::steady_clock::now() < deadline) {
    session_->display().waitForEvent(50);
    if (drawnOver(1) == 0) continue;
    ++drawn;
    shown = !showsMenu(pixel(middle));
  }
  EXPECT_TRUE(shown) << "no frame drawn shows the picture";
  EXPECT_EQ(drawn, 1u) << "one frame is drawn for the picture's arrival, and none for nothing new";
  EXPECT_EQ(drawnOver(30), 0u) << "and the window is at rest again";
}

}  // namespace
