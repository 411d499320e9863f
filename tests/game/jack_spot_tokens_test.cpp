// The tokens on the JackSpots: what each placement, clear and undo leaves on
// a spot, and which operations count as a change a view must draw.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/jack_spot_tokens.h"

namespace nt::game {
namespace {

constexpr int kSpot = 4;

// Applies one operation; gives whether the spot's change count moved.
bool apply(JackSpotTokens& tokens, const std::string& op) {
  const auto before = tokens.changes(kSpot);
  if (op == "undo") tokens.undo(kSpot);
  else if (op == "clear") tokens.clear();
  else tokens.place(kSpot, *parseToken(op));
  return tokens.changes(kSpot) != before;
}

TEST(JackSpotTokens, PlacementsClearsAndUndosLeaveTheRightToken) {
  struct Case {
    std::vector<std::string> ops;
    std::optional<TokenType> shows;
    bool isProtected;
  };
  const Case cases[] = {
      {{"jack"}, TokenType::Jack, false},
      {{"jack", "crime"}, TokenType::Crime, true},  // a trail token gives way
      {{"jack", "jack"}, TokenType::Jack, false},
      {{"crime", "jack"}, TokenType::Crime, true},  // a protected token stays
      {{"clue", "crime"}, TokenType::Clue, true},
      {{"jack", "clear"}, std::nullopt, false},
      {{"clue", "clear"}, std::nullopt, false},
      {{"crime", "clear"}, TokenType::Crime, true},  // crime scenes stay for the rest of the game
      {{"crime", "clear", "clear", "jack"}, TokenType::Crime, true},
      {{"clue", "clear", "jack"}, TokenType::Jack, false},  // cleared clues protect nothing
      {{"jack", "clue", "undo"}, TokenType::Jack, false},
      {{"jack", "clue", "undo", "undo"}, std::nullopt, false},
      // Two placements on one spot, both undone: nothing stale is left.
      {{"jack", "jack", "undo", "undo"}, std::nullopt, false},
      // A protected token undone away cannot hide a later crime.
      {{"clue", "jack", "undo", "undo", "crime"}, TokenType::Crime, true},
      {{"crime", "jack", "undo"}, TokenType::Crime, true},
      // Placements of an earlier night are never undone.
      {{"crime", "clear", "undo"}, TokenType::Crime, true},
      {{"undo"}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const auto& op : c.ops) trace += op + " ";
    SCOPED_TRACE(trace);
    JackSpotTokens tokens(10);
    for (const auto& op : c.ops) apply(tokens, op);
    EXPECT_EQ(tokens.token(kSpot), c.shows);
    EXPECT_EQ(tokens.isProtected(kSpot), c.isProtected);
    // The other spots saw nothing but the clears.
    EXPECT_FALSE(tokens.token(kSpot + 1));
  }
}

TEST(JackSpotTokens, OnlyWhatChangesTheSpotCountsAsAChange) {
  struct Case {
    std::vector<std::string> before;
    std::string op;
    bool changes;
  };
  const Case cases[] = {
      {{}, "jack", true},
      {{"jack"}, "jack", true},     // the trail is laid again
      {{"crime"}, "jack", false},   // a protected token stays as it is
      {{"clue"}, "crime", false},
      {{}, "clear", true},          // an empty spot is swept too
      {{"crime"}, "clear", false},  // the crime scene stays
      {{"jack"}, "undo", true},
      {{"crime"}, "undo", true},    // the refused placement is remembered as well
      {{}, "undo", false},          // nothing to take back
      {{"jack", "clear"}, "undo", false},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const auto& op : c.before) trace += op + " ";
    SCOPED_TRACE(trace + "then " + c.op);
    JackSpotTokens tokens(10);
    for (const auto& op : c.before) apply(tokens, op);
    EXPECT_EQ(apply(tokens, c.op), c.changes);
  }
}

TEST(JackSpotTokens, EachUndoTakesBackOnePlacementOfItsOwnSpot) {
  JackSpotTokens tokens(10);
  tokens.place(3, TokenType::Jack);
  tokens.place(4, TokenType::Clue);
  tokens.place(3, TokenType::Crime);
  EXPECT_EQ(tokens.remembered(3), 2u);
  ASSERT_TRUE(tokens.undo(3));
  EXPECT_EQ(tokens.token(3), TokenType::Jack);
  EXPECT_EQ(tokens.token(4), TokenType::Clue);
  ASSERT_TRUE(tokens.undo(3));
  EXPECT_FALSE(tokens.token(3));
  EXPECT_FALSE(tokens.undo(3));
  tokens.clear();
  EXPECT_EQ(tokens.remembered(4), 0u);
  EXPECT_FALSE(tokens.token(4));
}

TEST(JackSpotTokens, SpotsOffTheBoardShowNothingAndTakeNothing) {
  JackSpotTokens tokens(5);
  for (int spot : {0, -1, 6}) {
    SCOPED_TRACE(spot);
    EXPECT_FALSE(tokens.place(spot, TokenType::Crime));
    EXPECT_FALSE(tokens.undo(spot));
    EXPECT_FALSE(tokens.token(spot));
    EXPECT_EQ(tokens.changes(spot), 0u);
  }
  EXPECT_TRUE(tokens.place(5, TokenType::Crime));
}

}  // namespace
}  // namespace nt::game
