// The tokens on the JackSpots as the map draws them: what each placement,
// clear and undo of the game's token model shows on an area, and the tokens
// of a real night of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "views/map_support/map_world.h"

namespace nt::views::testing {
namespace {

constexpr int kSpot = 4;

// One JackSpot area drawn as the map view draws it: the game's token model
// changes, then the area is shown what the model holds now.
struct DrawnSpot {
  explicit DrawnSpot(MapWorld& w) : world(w), area(make<SpotArea>(SpotKind::Jack, kSpot, Point{100, 100})) {
    w.map->insert(area);
  }
  void apply(const std::string& op) {
    auto how = SpotArea::TokenChange::Placed;
    if (op == "undo") {
      tokens.undo(kSpot);
      how = SpotArea::TokenChange::Undone;
    } else if (op == "clear") {
      tokens.clear();
      how = SpotArea::TokenChange::Cleared;
    } else {
      tokens.place(kSpot, *game::parseToken(op));
    }
    area->showToken(tokens.at(kSpot), tokens.changes(kSpot), how, world.runtime->tweens());
  }
  MapWorld& world;
  game::JackSpotTokens tokens{10};
  std::shared_ptr<SpotArea> area;
};

void expectShows(const SpotArea& area, std::optional<std::string> token) {
  if (token) {
    ASSERT_TRUE(area.shown().token);
    EXPECT_EQ(game::tokenName(*area.shown().token), *token);
    EXPECT_EQ(area.imagePath(), "images/tokens/" + *token + "Token.png");
    EXPECT_DOUBLE_EQ(area.alpha, 1.0);
  } else {
    EXPECT_FALSE(area.shown().token);
    EXPECT_FALSE(area.shown().isProtected);
    EXPECT_EQ(area.imagePath(), "images/tokens/invalidToken.png");
    EXPECT_DOUBLE_EQ(area.alpha, 0.0);
  }
}

TEST(MapTokens, PlacementsClearsAndUndosDrawTheRightToken) {
  struct Case {
    std::vector<std::string> ops;
    std::optional<std::string> shows;
  };
  const Case cases[] = {
      {{"jack"}, "jack"},
      {{"jack", "crime"}, "crime"},
      {{"jack", "jack"}, "jack"},
      {{"crime", "jack"}, "crime"},  // a refused placement draws nothing new
      {{"clue", "crime"}, "clue"},
      {{"jack", "clear"}, std::nullopt},
      {{"clue", "clear"}, std::nullopt},
      {{"crime", "clear"}, "crime"},
      {{"crime", "clear", "clear", "jack"}, "crime"},
      {{"clue", "clear", "jack"}, "jack"},
      {{"jack", "clue", "undo"}, "jack"},  // the picture changes, the area stays shown
      {{"jack", "clue", "undo", "undo"}, std::nullopt},
      {{"jack", "jack", "undo", "undo"}, std::nullopt},
      {{"clue", "jack", "undo", "undo", "crime"}, "crime"},
      {{"crime", "jack", "undo"}, "crime"},
      {{"crime", "clear", "undo"}, "crime"},
      {{"undo"}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const auto& op : c.ops) trace += op + " ";
    SCOPED_TRACE(trace);
    MapWorld w;
    DrawnSpot spot(w);
    for (const auto& op : c.ops) {
      spot.apply(op);
      w.frames(2);  // each change in a later frame than the one before
    }
    w.settle();
    expectShows(*spot.area, c.shows);
  }
}

TEST(MapTokens, TokenPlacedDuringAFlashShowsWhenTheFlashIsOver) {
  MapWorld w;
  DrawnSpot spot(w);
  SpotArea& area = *spot.area;
  bool ended = false;
  area.flash(true, w.runtime->tweens(), [&] { ended = true; });
  w.frames(3);
  spot.apply("clue");
  w.frames(3);
  EXPECT_EQ(area.imagePath(), "images/tokens/validToken.png");  // still the flash
  EXPECT_EQ(area.shown().token, game::TokenType::Clue);
  spot.apply("jack");  // Jack's own token on arrival does not replace it
  w.settle();
  EXPECT_TRUE(ended);
  expectShows(area, "clue");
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
  ASSERT_EQ(w.jackSpot(8).shown().token, game::TokenType::Jack);
}

TEST(MapTokens, ClueFoundFlashesInvalidThenFadesTheClueInAndUndoPutsTheTrailBack) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(playToTheSearch(w));
  SpotArea& area = w.jackSpot(8);

  ASSERT_TRUE(w.tap(area));
  EXPECT_EQ(area.shown().token, game::TokenType::Clue);  // placed during the check
  EXPECT_EQ(w.controller->tokens().token(8), game::TokenType::Clue);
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
  EXPECT_EQ(w.printed("[createMap][undoToken] Undo Clue"), 1u);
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
