// The tokens on the JackSpots: what each placement, clear and undo leaves on
// an area, and the tokens of a real night of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "views/map_support/map_world.h"

namespace nt::views::testing {
namespace {

constexpr int kSpot = 4;

void send(MapWorld& w, const std::string& op) {
  if (op == "undo")
    w.controller->dispatchEvent(Event("undoToken", {{"target", {{"id", kSpot}}}}));
  else if (op == "clear")
    w.controller->dispatchEvent(Event("placeToken", {{"target", {{"id", "all"}, {"type", "clear"}}}}));
  else
    w.controller->dispatchEvent(Event("placeToken", {{"target", {{"id", kSpot}, {"type", op}}}}));
}

void expectShows(const SpotArea& area, std::optional<std::string> token) {
  if (token) {
    ASSERT_TRUE(area.tokens().token());
    EXPECT_EQ(game::tokenName(*area.tokens().token()), *token);
    EXPECT_EQ(area.imagePath(), "images/tokens/" + *token + "Token.png");
    EXPECT_DOUBLE_EQ(area.alpha, 1.0);
  } else {
    EXPECT_FALSE(area.tokens().token());
    EXPECT_FALSE(area.tokens().isProtected());
    EXPECT_EQ(area.imagePath(), "images/tokens/invalidToken.png");
    EXPECT_DOUBLE_EQ(area.alpha, 0.0);
  }
}

TEST(MapTokens, PlacementsClearsAndUndosLeaveTheRightToken) {
  struct Case {
    std::vector<std::string> ops;
    std::optional<std::string> shows;
  };
  const Case cases[] = {
      {{"jack"}, "jack"},
      {{"jack", "crime"}, "crime"},  // a trail token gives way
      {{"jack", "jack"}, "jack"},
      {{"crime", "jack"}, "crime"},  // a protected token stays
      {{"clue", "crime"}, "clue"},
      {{"jack", "clear"}, std::nullopt},
      {{"clue", "clear"}, std::nullopt},
      {{"crime", "clear"}, "crime"},  // crime scenes stay for the rest of the game
      {{"crime", "clear", "clear", "jack"}, "crime"},
      {{"clue", "clear", "jack"}, "jack"},  // cleared clues protect nothing
      {{"jack", "clue", "undo"}, "jack"},
      {{"jack", "clue", "undo", "undo"}, std::nullopt},
      // Two placements on one spot, both undone: nothing stale is left.
      {{"jack", "jack", "undo", "undo"}, std::nullopt},
      // A protected token undone away cannot hide a later crime.
      {{"clue", "jack", "undo", "undo", "crime"}, "crime"},
      {{"crime", "jack", "undo"}, "crime"},
      // Placements of an earlier night are never undone.
      {{"crime", "clear", "undo"}, "crime"},
      {{"undo"}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const auto& op : c.ops) trace += op + " ";
    SCOPED_TRACE(trace);
    MapWorld w;
    for (const auto& op : c.ops) {
      send(w, op);
      w.frames(2);  // each event in a later frame than the one before
    }
    w.settle();
    expectShows(w.jackSpot(kSpot), c.shows);
    EXPECT_EQ(w.printed("[createMap][undoToken] Undo Clue"),
              static_cast<std::size_t>(std::count(c.ops.begin(), c.ops.end(), "undo")));
  }
}

TEST(MapTokens, ClearLeavesCrimeScenesAndEmptiesEveryOtherArea) {
  MapWorld w;
  const std::pair<int, const char*> placed[] = {{2, "crime"}, {3, "jack"}, {4, "clue"}};
  for (auto [spot, type] : placed)
    w.controller->dispatchEvent(Event("placeToken", {{"target", {{"id", spot}, {"type", type}}}}));
  w.settle();
  send(w, "clear");
  w.settle();
  expectShows(w.jackSpot(2), "crime");
  expectShows(w.jackSpot(3), std::nullopt);
  expectShows(w.jackSpot(4), std::nullopt);
}

TEST(MapTokens, TokenPlacedDuringAFlashShowsWhenTheFlashIsOverAndTheMoveStillGoes) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.jackToMoveFrom(7));
  SpotArea& area = w.jackSpot(8);
  ASSERT_TRUE(w.tap(area));
  w.frames(3);
  w.controller->dispatchEvent(Event("placeToken", {{"target", {{"id", 8}, {"type", "clue"}}}}));
  w.frames(3);
  EXPECT_EQ(area.imagePath(), "images/tokens/validToken.png");  // still the flash
  w.settle();
  EXPECT_EQ(w.controller->jackPosition(), 8);
  expectShows(area, "clue");  // Jack's own token on arrival does not replace it
}

// Night 1: crime on 7, the detectives placed (detective 1 next to 8), then
// Jack by carriage 7 -> 8 -> 9, which leaves his trail on 8; the detectives'
// turn with detective 1 active.
void playToTheSearch(MapWorld& w) {
  ASSERT_NO_FATAL_FAILURE(w.chooseHideout(10));
  ASSERT_NO_FATAL_FAILURE(w.strike(7));
  w.endTurn();
  ASSERT_NO_FATAL_FAILURE(w.placeDetectives({4, 10, 14, 15, 16}));
  w.endTurn();
  w.controller->toggleCarriage();
  ASSERT_TRUE(w.tap(w.jackSpot(8)));
  w.settle();
  ASSERT_TRUE(w.tap(w.jackSpot(9)));
  w.settle();
  ASSERT_EQ(w.controller->jackPosition(), 9);
  w.endTurn();
  w.controller->setActiveDetective(1);
  ASSERT_EQ(w.jackSpot(8).tokens().token(), game::TokenType::Jack);
}

TEST(MapTokens, ClueFoundFlashesInvalidThenFadesTheClueInAndUndoPutsTheTrailBack) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(playToTheSearch(w));
  SpotArea& area = w.jackSpot(8);

  ASSERT_TRUE(w.tap(area));
  EXPECT_EQ(area.tokens().token(), game::TokenType::Clue);  // placed during the check
  EXPECT_EQ(area.imagePath(), "images/tokens/invalidToken.png");
  w.frames(9);  // 150 ms: still flashing
  EXPECT_EQ(area.imagePath(), "images/tokens/invalidToken.png");
  w.frames(1);  // the flash is over: the clue comes in over 40 ms
  EXPECT_EQ(area.imagePath(), "images/tokens/clueToken.png");
  EXPECT_LT(area.alpha, 1.0);
  w.frames(3);
  EXPECT_DOUBLE_EQ(area.alpha, 1.0);
  EXPECT_EQ(w.controller->jackPosition(), 9);  // a search is never a move

  w.controller->undo();
  w.settle();
  expectShows(area, "jack");
}

TEST(MapTokens, NextNightKeepsTheCrimeAndClearsTrailAndClues) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(playToTheSearch(w));
  ASSERT_TRUE(w.tap(w.jackSpot(8)));  // the clue
  w.settle();

  w.controller->enterHideout();
  w.settle();
  ASSERT_EQ(w.controller->night(), 2);
  expectShows(w.jackSpot(7), "crime");
  expectShows(w.jackSpot(8), std::nullopt);
  expectShows(w.jackSpot(9), std::nullopt);
}

}  // namespace
}  // namespace nt::views::testing
