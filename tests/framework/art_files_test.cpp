// The app loads its art by name and density (name.png, name@2x.png, name@4x.png) and
// writes the movement sheet's numbers at fixed places over the printed boxes. The art
// checker of tools/art verifies both on the committed images; this test runs it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kPython = "/usr/bin/python3";

int exitStatus(int raw) {
    if (raw == -1 || !WIFEXITED(raw)) return -1;
    return WEXITSTATUS(raw);
}

TEST(ArtFiles, EveryImageAtItsSizeAndTheSheetBoxesWhereTheCellsAre) {
    if (!std::filesystem::exists(kPython)) GTEST_SKIP() << kPython << " is not installed";
    const std::string hasPil = std::string(kPython) + " -c \"import PIL\" >/dev/null 2>&1";
    if (exitStatus(std::system(hasPil.c_str())) != 0) GTEST_SKIP() << "python3-pil is not installed";

    const std::string checker = std::string(NT_SOURCE_DIR) + "/tools/art/check_art.py";
    ASSERT_TRUE(std::filesystem::exists(checker)) << checker;
    const std::string command = std::string(kPython) + " \"" + checker + "\"";
    EXPECT_EQ(exitStatus(std::system(command.c_str())), 0)
        << "the art checker found faults (its lines above name them)";
}

}  // namespace
