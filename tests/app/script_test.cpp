/*
 * Feeds script text to parseScript and checks what comes back. A valid script becomes a list of
 * commands in source order, each with its kind, its source line and its operands as numbers, a
 * name or a path. A script with a bad line gives an error and no commands.
 */
#include <gtest/gtest.h>

#include "app/script.h"

using nt::app::parseScript;
using K = nt::app::ScriptCommand::Kind;

TEST(ScriptReader, ReadsEveryCommandWithItsLineNumber) {
  const auto s = parseScript(
      "# a whole-line comment\n"
      "tap 10 20\n"
      "tap @jack:57\n"
      "tap @hud.undo 3 -4   # offset from the centre\n"
      "\n"
      "drag 1 2 3 4 250\n"
      "pinch 100 100 40 80 300\n"
      "reveal @jack:195\n"
      "wait 800\n"
      "shot out/menu.png\n"
      "dump out/objects.json\n"
      "quit\n");
  ASSERT_TRUE(s.ok()) << s.error;
  // Twelve source lines give ten commands, because the comment line and the blank line produce
  // none.
  ASSERT_EQ(s.commands.size(), 10u);
  EXPECT_EQ(s.commands[0].kind, K::Tap);
  EXPECT_EQ(s.commands[0].line, 2);
  EXPECT_EQ(s.commands[0].numbers, (std::vector<double>{10, 20}));
  EXPECT_EQ(s.commands[1].kind, K::TapName);
  EXPECT_EQ(s.commands[1].name, "jack:57");
  EXPECT_TRUE(s.commands[1].numbers.empty());
  // The trailing comment on this line must not reach the operands, and a negative offset is
  // accepted.
  EXPECT_EQ(s.commands[2].numbers, (std::vector<double>{3, -4}));
  EXPECT_EQ(s.commands[3].kind, K::Drag);
  EXPECT_EQ(s.commands[3].line, 6);
  EXPECT_EQ(s.commands[4].kind, K::Pinch);
  EXPECT_EQ(s.commands[5].kind, K::Reveal);
  EXPECT_EQ(s.commands[5].name, "jack:195");
  EXPECT_EQ(s.commands[6].numbers, (std::vector<double>{800}));
  EXPECT_EQ(s.commands[7].path, "out/menu.png");
  EXPECT_EQ(s.commands[8].kind, K::Dump);
  EXPECT_EQ(s.commands[9].kind, K::Quit);
}

TEST(ScriptReader, RejectsABadLineNamingIt) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"tap 1 2\njump 3\n", "line 2: unknown command \"jump\""},
      {"tap 1\n", "line 1: tap takes 2 numbers"},
      {"tap x 2\n", "line 1: not a number: x"},
      {"tap @\n", "line 1: tap takes @NAME"},
      {"tap @a 1\n", "line 1: tap @NAME takes an optional DX DY"},
      {"drag 1 2 3 4\n", "line 1: drag takes 5 numbers"},
      {"pinch 1 1 0 5 100\n", "line 1: pinch distances must be above 0"},
      {"wait -5\n", "line 1: wait takes a time of 0 or more"},
      {"wait nan\n", "line 1: not a number: nan"},
      {"\n\nshot\n", "line 3: shot takes one PATH"},
      {"reveal jack:1\n", "line 1: reveal takes @NAME"},
      {"quit now\n", "line 1: quit takes nothing"},
  };
  for (const auto& c : cases) {
    const auto s = parseScript(c.text);
    EXPECT_FALSE(s.ok()) << c.text;
    EXPECT_EQ(s.error, c.error) << c.text;
    // One bad line discards the whole script: in the first case the valid "tap 1 2" before "jump
    // 3" is dropped too.
    EXPECT_TRUE(s.commands.empty());
  }
}
