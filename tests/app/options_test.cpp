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
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--renderer", "opengl"}, {"--renderer", "Software"}, {"--renderer", ""}, {"--renderer"}}) {
    const auto p = parseOptions(args);
    EXPECT_FALSE(p.options) << args.size();
    EXPECT_EQ(p.error, "--renderer takes auto, accelerated or software");
  }
  EXPECT_NE(nt::app::usage().find("--renderer auto|accelerated|software"), std::string::npos);
}

TEST(AppOptions, ReadsEveryOption) {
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
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--device", "big"}, {"--device", "10x10"}, {"--device", "1334x"}, {"--device"},
           {"--script"}, {"--frobnicate"}}) {
    EXPECT_FALSE(parseOptions(args).options) << args[0];
  }
}

TEST(AppOptions, SaysWhichSideTheComputerPlaysAndWithWhichSeed) {
  using nt::game::players::Level;
  const auto jack = parseOptions({"--computer-jack", "strong", "--seed", "4294967295", "--think-on-frames"});
  ASSERT_TRUE(jack.options) << jack.error;
  EXPECT_EQ(jack.options->computerJack, Level::Strong);
  EXPECT_EQ(jack.options->computerDetectives, std::nullopt);
  EXPECT_EQ(jack.options->seed, 4294967295u);
  EXPECT_TRUE(jack.options->thinkOnFrames);
  const auto detectives = parseOptions({"--computer-detectives", "greedy"});
  ASSERT_TRUE(detectives.options) << detectives.error;
  EXPECT_EQ(detectives.options->computerDetectives, Level::Greedy);
  EXPECT_FALSE(detectives.options->thinkOnFrames) << "a worker thread thinks unless told";

  struct Bad {
    std::vector<std::string> args;
    const char* error;
  };
  for (const Bad& bad : std::vector<Bad>{
           {{"--computer-jack", "clever"}, "--computer-jack takes random, greedy or strong"},
           {{"--computer-detectives"}, "--computer-detectives takes random, greedy or strong"},
           {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295"},
           {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295"},
           {{"--seed", "12x"}, "--seed takes a whole number from 0 to 4294967295"},
           {{"--computer-jack", "greedy", "--computer-detectives", "greedy"}, "the computer plays one side, not both"},
       }) {
    const auto p = parseOptions(bad.args);
    EXPECT_FALSE(p.options) << bad.args[0];
    EXPECT_EQ(p.error, bad.error) << bad.args[0];
  }
}
