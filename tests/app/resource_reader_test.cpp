#include <gtest/gtest.h>

#include "backend/platform_paths.h"
#include "backend/resource_reader.h"
#include "game/board/board_data.h"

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
