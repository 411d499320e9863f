/*
 * Drives the app through runApp with command lines and small script files, then judges each run by
 * its exit status, its printed output and the PNG or JSON files it left. Each test takes its own
 * freshDir and puts its scripts and outputs there. Where a run should succeed, its status is
 * asserted first, with the output as the message, because the files read afterwards exist only if
 * the script got that far. Status 0 means success, 2 refused input and 1 no display.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "support/run_app.h"

using nt::testing::freshDir;
using nt::testing::runApp;
using nt::testing::writeFile;

namespace {

struct PngSize {
  // Stays 0 by 0 when the image could not be loaded, a size no expected screenshot has.
  int w = 0, h = 0;
};

// Decodes the image with SDL_image, so a missing or broken file gives 0 by 0 and fails the size
// check instead of crashing. The size is copied out before the surface, which is owned here, is
// freed.
PngSize pngSize(const std::filesystem::path& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return {};
  PngSize out{s->w, s->h};
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

TEST(HeadlessApp, AScriptTakesAScreenshotOfTheScreenAsShown) {
  const auto dir = freshDir("shot");
  writeFile(dir / "play.txt", "wait 500\nshot " + (dir / "menu.png").string() + "\nquit\n");
  const auto run = runApp("--headless --documents " + (dir / "docs").string() + " --script " +
                          (dir / "play.txt").string() + " --screenshot " + (dir / "exit.png").string());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto shot = pngSize(dir / "menu.png");
  // No --device is given here, so this is the default screen size.
  EXPECT_EQ(shot.w, 1334);
  EXPECT_EQ(shot.h, 750);
  EXPECT_EQ(pngSize(dir / "exit.png").w, 1334);
}

TEST(HeadlessApp, TheDeviceSizeSetsTheScreenshot) {
  const auto dir = freshDir("device");
  // There is no quit line: running out of lines must also end the run with status 0.
  writeFile(dir / "play.txt", "shot " + (dir / "tablet.png").string() + "\n");
  const auto run = runApp("--headless --device 2048x1536 --documents " + (dir / "docs").string() + " --script " +
                          (dir / "play.txt").string());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto shot = pngSize(dir / "tablet.png");
  EXPECT_EQ(shot.w, 2048);
  EXPECT_EQ(shot.h, 1536);
}

TEST(HeadlessApp, BadInputIsAClearErrorWithStatusTwo) {
  const auto dir = freshDir("bad");
  writeFile(dir / "bad.txt", "wait 10\nfly 1 2\n");
  writeFile(dir / "noname.txt", "tap @no.such.thing\n");
  const auto docs = " --documents " + (dir / "docs").string();

  auto run = runApp("--headless" + docs + " --script " + (dir / "bad.txt").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("line 2: unknown command \"fly\""), std::string::npos) << run.output;

  run = runApp("--headless" + docs + " --script " + (dir / "noname.txt").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("line 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("no.such.thing"), std::string::npos) << run.output;

  // The last location lies far down the board, off the screen until revealed.
  writeFile(dir / "offscreen.txt", "wait 400\ntap @newGame\nwait 400\ntap @mode.open\nwait 600\ntap @jack:195\n");
  run = runApp("--headless" + docs + " --script " + (dir / "offscreen.txt").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("line 6: \"jack:195\" is not on screen"), std::string::npos) << run.output;

  run = runApp("--headless" + docs + " --script " + (dir / "missing.txt").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("cannot read script"), std::string::npos) << run.output;

  // Neither this run nor the next asks for --headless, so status 2 must come from the options
  // themselves; a missing display gives 1.
  run = runApp("--device tiny");
  EXPECT_EQ(run.status, 2);

  run = runApp("--renderer gpu");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("--renderer takes auto, accelerated or software"), std::string::npos) << run.output;
}

TEST(HeadlessApp, ADumpNamesTheRendererThatDrawsTheFrames) {
  const auto dir = freshDir("dumprenderer");
  writeFile(dir / "play.txt", "wait 300\ndump " + (dir / "menu.json").string() + "\nquit\n");
  // Headless frames are always drawn in software, whatever a window would use.
  const auto run = runApp("--headless --renderer accelerated --documents " + (dir / "docs").string() +
                          " --script " + (dir / "play.txt").string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(dir / "menu.json");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // This matches raw text, including the single space after the colon, so it depends on the dump's
  // formatting.
  EXPECT_NE(dump.find("\"renderer\": \"software\""), std::string::npos) << dump;
}

TEST(HeadlessApp, ADumpSaysWhyATapWasRefusedWhileTheHudSaysIt) {
  const auto dir = freshDir("dumpreason");
  // A crossing tapped while Jack chooses his hideout; the HUD says why for 1.5 s.
  writeFile(dir / "play.txt", "wait 1000\ntap @newGame\nwait 400\ntap @mode.open\nwait 1500\ndump " +
                                  (dir / "before.json").string() + "\ntap @detective:1\nwait 100\ndump " +
                                  (dir / "refused.json").string() + "\nwait 2000\ndump " +
                                  (dir / "after.json").string() + "\nquit\n");
  const auto run = runApp("--headless --documents " + (dir / "docs").string() + " --script " + (dir / "play.txt").string());
  ASSERT_EQ(run.status, 0) << run.output;
  // at() throws when the key is absent, so a null reason means the dump has the key and holds null
  // there.
  auto reason = [&](const char* file) { return nlohmann::json::parse(nt::testing::readText(dir / file)).at("reason"); };
  EXPECT_TRUE(reason("before.json").is_null());
  EXPECT_EQ(reason("refused.json"), "Not your turn");
  // This dump comes about 2100 ms after the tap, past the 1.5 s; the refused one came after 100
  // ms, well inside it.
  EXPECT_TRUE(reason("after.json").is_null());
}

TEST(HeadlessApp, WithoutADisplayTheWindowedAppSaysHowToRunHeadless) {
  const auto dir = freshDir("nodisplay");
  // Both display variables are unset and SDL is held to x11, so it cannot fall back to another
  // video driver and start after all.
  const auto run = runApp("--documents " + (dir / "docs").string(),
                          "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("--headless --script FILE"), std::string::npos) << run.output;
}

TEST(HeadlessApp, RevealingWhatIsAlreadyInTheMiddleTapsNothing) {
  const auto dir = freshDir("reveal");
  // The second reveal finds the spot already in the middle: a drag that
  // short would end as a tap there and choose the hideout.
  writeFile(dir / "play.txt", "wait 400\ntap @newGame\nwait 400\ntap @mode.open\nwait 600\nreveal @jack:100\nreveal @jack:100\nwait 300\nquit\n");
  const auto run =
      runApp("--headless --debug --documents " + (dir / "docs").string() + " --script " + (dir / "play.txt").string());
  ASSERT_EQ(run.status, 0) << run.output;
  // The check is for absence, so it relies on this text being the wording --debug prints for a
  // tapped spot.
  EXPECT_EQ(run.output.find("Spot Tapped"), std::string::npos) << run.output;
}
