// The content area a device gets from its pixel size.
#include <gtest/gtest.h>

#include "settings/content_area.h"

namespace {

struct Device {
  double w, h;             // device pixels, short side first
  double width, height;    // content units
  double step;
  const char* suffix;
};

class ContentAreaTest : public ::testing::TestWithParam<Device> {};

// The expected sizes are rounded (800 / 1.5 is 533.333..., written 533.33), hence the tolerance of
// 0.005 on width and height.
TEST_P(ContentAreaTest, SizeStepAndImageVariant) {
  const Device d = GetParam();
  const auto area = nt::settings::computeContentArea(d.w, d.h);
  EXPECT_NEAR(area.width, d.width, 0.005);
  EXPECT_NEAR(area.height, d.height, 0.005);
  EXPECT_DOUBLE_EQ(area.step, d.step);
  EXPECT_EQ(area.imageSuffix, d.suffix);
  // The device's own aspect ratio, so the letterbox leaves no bars.
  EXPECT_NEAR(area.width / area.height, d.w / d.h, 1e-9);
  // This differs from the step on the smallest device: 240 pixels over 360 units give about 0.667,
  // while its step stays at 1.
  EXPECT_NEAR(area.pixelsPerUnit, d.w / area.width, 1e-9);
}

// The rows reach all three suffixes: steps 1.5 and 2 take "@2x", 3 and 4 take "@4x", and 1 takes
// none.
INSTANTIATE_TEST_SUITE_P(DeviceTable, ContentAreaTest,
                         ::testing::Values(Device{640, 960, 320, 480, 2, "@2x"},
                                           Device{750, 1334, 375, 667, 2, "@2x"},
                                           Device{1080, 1920, 360, 640, 3, "@4x"},
                                           Device{1536, 2048, 384, 512, 4, "@4x"},
                                           Device{480, 800, 320, 533.33, 1.5, "@2x"},
                                           Device{320, 480, 320, 480, 1, ""},
                                           Device{240, 320, 360, 480, 1, ""}));

// The values come in pairs, one just under a threshold and one exactly on it, so a comparison
// changed from "at least" to "more than" fails at 1.1 and 2.1.
TEST(ImageSuffix, ThresholdsAreInclusive) {
  EXPECT_EQ(nt::settings::imageSuffixFor(1.09), "");
  EXPECT_EQ(nt::settings::imageSuffixFor(1.1), "@2x");
  EXPECT_EQ(nt::settings::imageSuffixFor(2.09), "@2x");
  EXPECT_EQ(nt::settings::imageSuffixFor(2.1), "@4x");
}

}  // namespace
