// The board image agrees with the board data: tools/board/check_board_image.py
// reads images/board.png and its @2x variant and checks their size, the data
// they were drawn from, and a disc, crossing or passage at every position.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

TEST(BoardImage, IsDrawnFromTheCommittedDataWithEveryPlaceAtItsPosition) {
  if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "needs /usr/bin/python3";
  if (std::system("/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs python3-pil";
  const std::string command = "/usr/bin/python3 " NT_SOURCE_DIR "/tools/board/check_board_image.py";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << command;
}

}  // namespace
