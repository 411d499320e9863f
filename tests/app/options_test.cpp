/*
 * Hands argument lists to parseOptions and checks both ways it can answer: options filled in, or
 * no options and, for the renderer and the seed, an exact message in error. Wherever arguments are
 * meant to be accepted, ASSERT_TRUE comes before a field is read, as there is nothing to read
 * after a refusal. Three tests also look for their option in the usage text, so parser and help
 * have to change together.
 */
#include <gtest/gtest.h>

#include "app/options.h"

using nt::app::parseOptions;

TEST(AppOptions, DefaultsToALandscapePhoneInAWindow) {
  const auto p = parseOptions({});
  ASSERT_TRUE(p.options);
  EXPECT_EQ(p.options->deviceWide, 1334);
  EXPECT_EQ(p.options->deviceHigh, 750);
  EXPECT_FALSE(p.options->headless);
  EXPECT_FALSE(p.options->debug);
  EXPECT_EQ(p.options->renderer, nt::backend::RendererRequest::Auto);
}

TEST(AppOptions, ChoosesTheWindowsRenderer) {
  using R = nt::backend::RendererRequest;
  for (const auto& [text, request] : std::vector<std::pair<std::string, R>>{
           {"auto", R::Auto}, {"accelerated", R::Accelerated}, {"software", R::Software}}) {
    const auto p = parseOptions({"--renderer", text});
    ASSERT_TRUE(p.options) << text << ": " << p.error;
    EXPECT_EQ(p.options->renderer, request) << text;
  }
  // An unknown word, a wrong case, an empty value and a missing one get the same message.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--renderer", "opengl"}, {"--renderer", "Software"}, {"--renderer", ""}, {"--renderer"}}) {
    const auto p = parseOptions(args);
    EXPECT_FALSE(p.options) << args.size();
    EXPECT_EQ(p.error, "--renderer takes auto, accelerated or software");
  }
  EXPECT_NE(nt::app::usage().find("--renderer auto|accelerated|software"), std::string::npos);
}

TEST(AppOptions, ReadsEveryOption) {
  // The size is the default turned upright, so a width and height swapped, or the option ignored,
  // would show.
  const auto p = parseOptions({"--device", "750x1334", "--headless", "--documents", "/tmp/d", "--resources",
                               "/tmp/r", "--debug", "--script", "s.txt", "--screenshot", "x.png", "--events",
                               "e.jsonl"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->deviceWide, 750);
  EXPECT_EQ(p.options->deviceHigh, 1334);
  EXPECT_TRUE(p.options->headless);
  EXPECT_TRUE(p.options->debug);
  EXPECT_EQ(p.options->documents->string(), "/tmp/d");
  EXPECT_EQ(p.options->resources->string(), "/tmp/r");
  EXPECT_EQ(p.options->script->string(), "s.txt");
  EXPECT_EQ(p.options->screenshot->string(), "x.png");
  EXPECT_EQ(p.options->events->string(), "e.jsonl");
}

TEST(AppOptions, RejectsWhatItCannotUse) {
  // 10x10 is well formed and still refused: the size has to be usable as well as readable.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--device", "big"}, {"--device", "10x10"}, {"--device", "1334x"}, {"--device"},
           {"--script"}, {"--frobnicate"}}) {
    EXPECT_FALSE(parseOptions(args).options) << args[0];
  }
}

TEST(AppOptions, TheSeedIsAWholeNumberOf32Bits) {
  for (const auto& [text, seed] : std::vector<std::pair<std::string, std::uint32_t>>{
           {"0", 0}, {"7", 7}, {"4294967295", 4294967295u}}) {
    const auto p = parseOptions({"--seed", text});
    ASSERT_TRUE(p.options) << text << ": " << p.error;
    // An empty optional equals no number, so a given 0 has to arrive as a seed and not as none.
    EXPECT_EQ(p.options->seed, seed) << text;
  }
  EXPECT_EQ(parseOptions({}).options->seed, std::nullopt) << "drawn afresh unless given";
  // Cut to 32 bits, 4294967296 would become 0 and -1 would become 4294967295; both must be refused
  // instead of wrapped.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--seed", "4294967296"}, {"--seed", "-1"}, {"--seed", "12x"}, {"--seed", ""}, {"--seed"}}) {
    const auto p = parseOptions(args);
    EXPECT_FALSE(p.options) << args.back();
    EXPECT_EQ(p.error, "--seed takes a whole number from 0 to 4294967295");
  }
  EXPECT_NE(nt::app::usage().find("--seed N"), std::string::npos);
}

TEST(AppOptions, TheComputerThinksOnAThreadUnlessTold) {
  EXPECT_FALSE(parseOptions({}).options->thinkOnFrames);
  const auto p = parseOptions({"--think-on-frames"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_TRUE(p.options->thinkOnFrames);
  EXPECT_NE(nt::app::usage().find("--think-on-frames"), std::string::npos);
}
