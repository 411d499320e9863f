#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

// Besides Google Test's own flags, the random-game test takes
// --games N, --seed N and --resumes N (the same as NT_GAMES, NT_SEED and
// NT_RESUMES in the environment), so a long run needs no environment:
//   build/tests/test_game --gtest_filter='ControllerProperty.*' --games 5000
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const struct {
    const char* flag;
    const char* variable;
  } options[] = {{"--games", "NT_GAMES"}, {"--seed", "NT_SEED"}, {"--resumes", "NT_RESUMES"}};
  for (int i = 1; i < argc; ++i) {
    bool known = false;
    for (const auto& o : options) {
      if (std::strcmp(argv[i], o.flag) != 0) continue;
      known = true;
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a number\n", o.flag);
        return 2;
      }
      char* end = nullptr;
      const long value = std::strtol(argv[i + 1], &end, 10);
      if (*argv[i + 1] == '\0' || *end != '\0' || value < 0) {
        std::fprintf(stderr, "%s needs a whole number, not \"%s\"\n", o.flag, argv[i + 1]);
        return 2;
      }
      setenv(o.variable, argv[i + 1], 1);
      ++i;
    }
    if (!known) {
      std::fprintf(stderr, "unknown option \"%s\"\n", argv[i]);
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
