#pragma once
// Headless drawing for tests and tools: renders a Runtime's stage with
// SDL's software renderer, writes PNGs and compares them with references.
//
// A screenshot test:
//   nt::backend::HeadlessRenderer screen(1334, 750, 667, 375, NT_TEST_RESOURCES);
//   nt::RuntimeConfig cfg; cfg.build.width = 667; cfg.build.height = 375;
//   cfg.files = nt::Files(NT_TEST_RESOURCES, tempDir); cfg.measurer = screen.measurer();
//   nt::Runtime rt(std::move(cfg));  ... build the view, step frames ...
//   EXPECT_TRUE(nt::backend::matchesReference(screen, rt, "tests/app/references/hud_jack.png"));
// References live under tests/app/references/. They are written only when the
// environment variable NT_UPDATE_REFERENCES is 1 (never in CI).
#include <filesystem>
#include <memory>
#include <string>

#include "backend/sdl_display.h"

namespace nt::backend {

class HeadlessRenderer {
 public:
  HeadlessRenderer(int pixelsWide, int pixelsHigh, double contentWidth, double contentHeight,
                   const std::filesystem::path& resources, bool keepScaledCopies = true);
  // Any display settings (drawn headless whatever `headless` says).
  explicit HeadlessRenderer(DisplayConfig config);
  bool ok() const { return display_ != nullptr; }
  const std::string& error() const { return error_; }
  std::shared_ptr<const TextMeasurer> measurer() const;
  void render(const Runtime& runtime);
  SdlDisplay* display() { return display_.get(); }
  bool save(const std::filesystem::path& path, std::string& error);

 private:
  std::unique_ptr<SdlDisplay> display_;
  std::string error_;
};

struct ImageDiff {
  bool comparable = false;  // both images read and of one size
  double differingFraction = 1;  // pixels off by more than the tolerance on any channel
  std::string problem;
};

ImageDiff compareImages(const std::filesystem::path& a, const std::filesystem::path& b, int channelTolerance);

// Renders and compares with a reference under the source tree (or writes it
// when asked to). On a mismatch the actual image is kept next to the build's
// test output and named in `report`.
bool matchesReference(HeadlessRenderer& screen, const Runtime& runtime, const std::filesystem::path& reference,
                      std::string& report, int channelTolerance = 24, double allowedFraction = 0.01);

}  // namespace nt::backend
