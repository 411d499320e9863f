// The game's set-up in the saved files: the sixth element says how the game
// is played and who the computer plays, and only a set-up the app could have
// written is read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/game_history.h"

namespace nt::game {
namespace {

using nlohmann::json;
using players::Level;

// Writes set-ups out and reads them back, then hands the reader ones it must turn down. For the
// refusals, withSetup builds an otherwise empty saved game: nights whose slots hold nothing, then
// the hideout 42, then the set-up, so only the set-up differs from row to row. The round trip
// starts from a GameHistory instead and goes through toJson, text and fromJson.
json withSetup(const json& setup) {
  json nights = json::array();
  for (int n = 0; n < kNights; ++n) nights.push_back(json::array());
  // The slots go in before 42 and the set-up are added: this loop calls push_back on every
  // element, and push_back on a number throws.
  for (auto& night : nights)
    for (int s = 0; s < kSlots; ++s) night.push_back(json::array());
  nights.push_back(42);
  nights.push_back(setup);
  return nights;
}

TEST(GameSetupForm, EachSetUpIsWrittenAndReadBackAsItWas) {
  // The seeds take in both ends of the accepted range, 0 and 4294967295; the upper one would not
  // survive being held in a signed 32-bit integer.
  const GameSetup setups[] = {
      {GameMode::Hidden, std::nullopt, std::nullopt, 0},
      {GameMode::Hidden, Level::Strong, std::nullopt, 7},
      {GameMode::Hidden, std::nullopt, Level::Greedy, 4294967295u},
      {GameMode::Hidden, Level::Random, std::nullopt, 0},
  };
  for (const auto& setup : setups) {
    GameHistory h;
    h.setHideout(42);
    h.setSetup(setup);
    const json written = h.toJson();
    ASSERT_EQ(written.size(), 6u);
    // Passing through text gives the reader numbers parsed afresh, as from a file, not the values
    // toJson put together in memory.
    const auto read = GameHistory::fromJson(json::parse(written.dump()), 195, 238);
    ASSERT_TRUE(read.history) << read.reason;
    EXPECT_EQ(read.history->setup(), setup) << written[5].dump();
  }
  // A person on each side keeps the form hidden games had before.
  GameHistory h;
  h.setHideout(42);
  h.setSetup({GameMode::Hidden});
  // The whole object is compared, so a jack, detectives or seed key fails the test even if its
  // value is null.
  EXPECT_EQ(h.toJson()[5], (json{{"mode", "hidden"}}));
  h.setSetup({GameMode::Hidden, Level::Strong, std::nullopt, 12345});
  EXPECT_EQ(h.toJson()[5], (json{{"mode", "hidden"}, {"jack", "strong"}, {"seed", 12345}}));
}

TEST(GameSetupForm, OneTheAppCouldNotHaveWrittenIsRefusedWithItsReason) {
  const struct {
    json setup;
    const char* reason;
  } cases[] = {
      {{{"mode", "hidden"}, {"jack", "clever"}, {"seed", 1}}, "the computer's level for jack is not random, greedy or strong"},
      {{{"mode", "hidden"}, {"detectives", 2}, {"seed", 1}}, "the computer's level for detectives is not random, greedy or strong"},
      {{{"mode", "hidden"}, {"jack", "greedy"}, {"seed", -1}}, "the game's seed is not a whole number from 0 to 4294967295"},
      {{{"mode", "hidden"}, {"jack", "greedy"}, {"seed", 4294967296}}, "the game's seed is not a whole number from 0 to 4294967295"},
      {{{"mode", "hidden"}, {"jack", "greedy"}, {"seed", 1.5}}, "the game's seed is not a whole number from 0 to 4294967295"},
      {{{"mode", "open"}, {"jack", "greedy"}, {"seed", 1}}, "the computer plays only with Hidden Jack"},
      {{{"mode", "hidden"}, {"jack", "greedy"}, {"detectives", "greedy"}, {"seed", 1}}, "the computer plays both sides"},
      {{{"mode", "hidden"}, {"jack", "greedy"}}, "a seed belongs with a computer player, and only there"},
      {{{"mode", "hidden"}, {"seed", 1}}, "a seed belongs with a computer player, and only there"},
      {{{"mode", "open"}}, "the game's set-up is an open board's, which is never written"},
      {{{"mode", "hidden"}, {"who", "me"}}, "the game's set-up has an unknown field who"},
  };
  for (const auto& c : cases) {
    const auto read = GameHistory::fromJson(withSetup(c.setup), 195, 238);
    EXPECT_FALSE(read.history) << c.setup.dump();
    // The text is compared whole, which also fixes which check speaks first: "open" with a
    // computer Jack is refused for the computer player, "open" alone for being an open board.
    EXPECT_EQ(read.reason, c.reason) << c.setup.dump();
  }
}

}  // namespace
}  // namespace nt::game
