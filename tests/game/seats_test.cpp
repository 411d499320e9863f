// The rules of who plays a new game: the computer takes at most one side and
// plays only Hidden Jack, and every set-up New Game can make is one the
// saved files take back as it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/seats.h"

namespace nt::game {
namespace {

using players::Level;
constexpr auto kPeople = std::nullopt;

TEST(Seats, GivingASideToTheComputerGivesTheOtherBackToPeople) {
  struct Case {
    const char* what;
    Seats before;
    Side side;
    std::optional<Level> level;
    Seats after;
  };
  const Case cases[] = {
      {"Jack to the computer", {}, Side::Jack, Level::Strong, {Level::Strong, kPeople}},
      {"the detectives to the computer", {}, Side::Detective, Level::Greedy, {kPeople, Level::Greedy}},
      {"the detectives too", {Level::Strong, kPeople}, Side::Detective, Level::Greedy, {kPeople, Level::Greedy}},
      {"Jack too", {kPeople, Level::Greedy}, Side::Jack, Level::Greedy, {Level::Greedy, kPeople}},
      {"another level", {Level::Strong, kPeople}, Side::Jack, Level::Greedy, {Level::Greedy, kPeople}},
      {"Jack back to a person", {Level::Strong, kPeople}, Side::Jack, kPeople, {}},
      // People taking one side leave the computer on the other.
      {"the detectives to people", {Level::Strong, kPeople}, Side::Detective, kPeople, {Level::Strong, kPeople}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Seats after = seatWith(c.before, c.side, c.level);
    EXPECT_EQ(after, c.after);
    EXPECT_FALSE(breaksRules(after));
  }
}

TEST(Seats, TheComputerPlaysOnlyHiddenJackAndKeepsTheSeedWhereItPlays) {
  struct Case {
    Seats seats;
    GameMode asked;
    GameMode played;
    bool offered;
  };
  const Case cases[] = {
      {{}, GameMode::Open, GameMode::Open, true},
      {{}, GameMode::Hidden, GameMode::Hidden, true},
      {{Level::Greedy, kPeople}, GameMode::Open, GameMode::Hidden, false},
      {{Level::Strong, kPeople}, GameMode::Hidden, GameMode::Hidden, true},
      {{kPeople, Level::Strong}, GameMode::Open, GameMode::Hidden, false},
      {{kPeople, Level::Greedy}, GameMode::Hidden, GameMode::Hidden, true},
      {{Level::Random, kPeople}, GameMode::Hidden, GameMode::Hidden, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(modeName(c.asked)) + (c.seats.jack ? " jack" : "") +
                 (c.seats.detectives ? " detectives" : ""));
    EXPECT_EQ(offers(c.seats, c.asked), c.offered);
    const GameSetup setup = newGameSetup(c.seats, c.asked, 1234);
    EXPECT_EQ(setup.mode, c.played);
    EXPECT_EQ(setup.computerJack, c.seats.jack);
    EXPECT_EQ(setup.computerDetectives, c.seats.detectives);
    EXPECT_EQ(setup.seed, c.seats.computerPlays() ? 1234u : 0u) << "a people's game has no seed";

    // What New Game makes, the saved game takes back as it was.
    GameHistory history;
    history.setHideout(60);
    history.setSetup(setup);
    const auto read = GameHistory::fromJson(nlohmann::json::parse(history.toJson().dump()), 195, 238);
    ASSERT_TRUE(read.history) << read.reason;
    EXPECT_EQ(read.history->setup(), setup);
  }
}

TEST(Seats, BothSidesToTheComputerNeverReachAGame) {
  const Seats both{Level::Strong, Level::Greedy};
  EXPECT_TRUE(breaksRules(both));
  const GameSetup setup = newGameSetup(both, GameMode::Open, 9);
  EXPECT_FALSE(setup.computerJack && setup.computerDetectives);
  EXPECT_EQ(setup.mode, GameMode::Hidden);
  EXPECT_EQ(setup.computerJack, Level::Strong);
}

}  // namespace
}  // namespace nt::game
