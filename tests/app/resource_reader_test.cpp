#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "backend/platform_paths.h"
#include "backend/resource_reader.h"
#include "backend/sdl_render_target.h"
#include "game/board/board_data.h"
#include "settings/style.h"

using nt::backend::readResource;

TEST(Resources, TheBoardDataReadsThroughThePlatformReader) {
  const auto text = readResource(NT_TEST_RESOURCES, "data/mapPoints.json");
  ASSERT_TRUE(text);
  const auto board = nt::game::parseBoardData(*text);
  ASSERT_TRUE(board.data) << board.error;
  EXPECT_EQ(board.data->jack.size(), 195u);
}

TEST(Resources, NamesOutsideTheResourcesAreRefused) {
  for (const char* name : {"", "../CMakeCache.txt", "/etc/passwd", "data/../../CMakeCache.txt"})
    EXPECT_FALSE(readResource(NT_TEST_RESOURCES, name)) << name;
  EXPECT_FALSE(readResource(NT_TEST_RESOURCES, "data/no-such-file.json"));
}

TEST(Resources, TheBuildTreeAndAnInstallBothFindTheirResources) {
  // The build tree: resources/ next to the binary.
  EXPECT_TRUE(nt::backend::findResources(NT_BINARY_DIR));
  // An install: bin/ next to share/nighttrail.
  const auto root = std::filesystem::temp_directory_path() / ("nighttrail-layout-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "bin");
  std::filesystem::create_directories(root / "share" / "nighttrail" / "data");
  std::filesystem::copy_file(std::filesystem::path(NT_TEST_RESOURCES) / "data" / "mapPoints.json",
                             root / "share" / "nighttrail" / "data" / "mapPoints.json",
                             std::filesystem::copy_options::overwrite_existing);
  const auto found = nt::backend::findResources(root / "bin");
  ASSERT_TRUE(found);
  EXPECT_EQ(std::filesystem::canonical(*found), std::filesystem::canonical(root / "share" / "nighttrail"));
  EXPECT_FALSE(nt::backend::findResources(root));
  std::filesystem::remove_all(root);
}

// On Android the app passes an empty resource folder: SDL then reads every
// name relative to the APK's assets root. On a desktop the same calls read
// relative to the working folder, which stands in for that root here.
TEST(Resources, AnEmptyResourceFolderReadsNamesFromTheAssetsRoot) {
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(NT_TEST_RESOURCES);
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();

  const auto text = readResource("", "data/mapPoints.json");
  ASSERT_TRUE(text);
  EXPECT_TRUE(nt::game::parseBoardData(*text).data);
  EXPECT_TRUE(std::filesystem::exists("../CMakeCache.txt")) << "the build tree lies just above";
  EXPECT_FALSE(readResource("", "../CMakeCache.txt")) << "still no way out of the assets";

  // The picture variants are probed through SDL as well, by relative names.
  nt::backend::SdlRenderTarget target(nullptr, "", std::make_shared<nt::backend::FontCache>("fonts"));
  struct Case {
    const char* image;
    double density;
    const char* file;
  } cases[] = {{"images/jackMarker.png", 1, "images/jackMarker.png"},
               {"images/jackMarker.png", 2, "images/jackMarker@2x.png"},
               {"images/jackMarker.png", 3, "images/jackMarker@4x.png"},
               {"images/board.png", 3, "images/board@2x.png"}};  // no @4x: the next one down
  for (const auto& c : cases)
    EXPECT_EQ(target.resolveImage(c.image, c.density).generic_string(), c.file) << c.image << " at " << c.density;

  nt::backend::FontCache fonts(std::filesystem::path("") / "fonts");
  EXPECT_NE(fonts.get(nt::settings::style::kFontTitle, 24), nullptr) << TTF_GetError();

  std::filesystem::current_path(before);
}
