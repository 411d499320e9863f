// Taps on the map's spot areas: the flash and its timing, the hand-over of
// the move, which area takes a tap, and the taps that must not get through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "views/map_support/map_world.h"

namespace nt::views::testing {
namespace {

constexpr double kFrame = Clock::kFrameMs;
const std::string kValidImage = "images/tokens/validToken.png";
const std::string kInvalidImage = "images/tokens/invalidToken.png";

Point contentOf(const MapWorld& w, Point board) { return w.map->localToContent(board); }

TEST(MapTaps, AcceptedTapFlashesValidFor160MsBeforeTheMoveIsHandedOver) {
  MapWorld w;
  auto& hideouts = w.record("setHideout");
  w.controller->setupBoard();
  SpotArea& area = w.jackSpot(4);

  const double tappedAt = w.runtime->clock().now();
  ASSERT_TRUE(w.tap(area));
  EXPECT_EQ(w.printed("[createMap][jackSpotTap] Spot Tapped 4"), 1u);
  EXPECT_EQ(area.imagePath(), kValidImage);

  double peak = 0, handedOverAfter = -1;
  for (int i = 0; i < 30 && handedOverAfter < 0; ++i) {
    w.frames(1);
    peak = std::max(peak, area.alpha);
    if (!hideouts.empty()) handedOverAfter = w.runtime->clock().now() - tappedAt;
  }
  EXPECT_DOUBLE_EQ(peak, 1.0);
  // moveJack at night 0 chooses the hideout: that is the hand-over.
  EXPECT_GE(handedOverAfter, 160.0);
  EXPECT_LT(handedOverAfter, 160.0 + 2 * kFrame);
  EXPECT_DOUBLE_EQ(area.alpha, 0.0);
  w.settle();
  EXPECT_EQ(hideouts.size(), 1u);
  EXPECT_EQ(w.controller->hideout(), 4);
}

TEST(MapTaps, RefusedTapOnAnEmptyAreaFlashesInvalidAndGoesInvisibleAgain) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.chooseHideout(10));
  ASSERT_NO_FATAL_FAILURE(w.strike(4));  // Jack's move of this turn is used up
  SpotArea& area = w.jackSpot(2);

  ASSERT_TRUE(w.tap(area));
  EXPECT_EQ(area.imagePath(), kInvalidImage);
  w.frames(5);
  EXPECT_DOUBLE_EQ(area.alpha, 1.0);
  w.frames(5);
  EXPECT_DOUBLE_EQ(area.alpha, 0.0);
  w.settle();
  EXPECT_DOUBLE_EQ(area.alpha, 0.0);
  EXPECT_EQ(area.imagePath(), kInvalidImage);
  EXPECT_FALSE(area.shown().token);
  EXPECT_EQ(w.controller->jackPosition(), 4);
}

TEST(MapTaps, PendingFlashCanBeCutShortByTheController) {
  MapWorld w;
  auto& hideouts = w.record("setHideout");
  w.controller->setupBoard();
  ASSERT_TRUE(w.tap(w.jackSpot(4)));
  w.frames(2);
  // What a replay step or a rewind does before it goes on.
  w.controller->finishRunningMoves();
  EXPECT_EQ(hideouts.size(), 1u);
  EXPECT_FALSE(w.map->flashPending());
  EXPECT_DOUBLE_EQ(w.jackSpot(4).alpha, 0.0);
  w.settle();
  EXPECT_EQ(hideouts.size(), 1u);  // handed over once only
}

TEST(MapTaps, SecondTapDuringThePendingFlashIsIgnored) {
  MapWorld w;
  w.controller->setupBoard();
  ASSERT_TRUE(w.tap(w.jackSpot(4)));
  w.frames(3);
  EXPECT_TRUE(w.tap(w.jackSpot(2)));  // swallowed, not passed on
  EXPECT_EQ(w.printed("[createMap][jackSpotTap] Spot Tapped 2"), 0u);
  EXPECT_EQ(w.runtime->tweens().runningOn(&w.jackSpot(2)), 0u);
  w.settle();
  EXPECT_EQ(w.controller->hideout(), 4);
}

TEST(MapTaps, SecondTapDuringTheMarkersJourneyIsIgnored) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.jackToMoveFrom(7));
  ASSERT_TRUE(w.tap(w.jackSpot(8)));
  w.frames(12);  // past the flash, the marker is on its way through crossings 2 and 3
  ASSERT_TRUE(w.controller->moveInProgress());

  EXPECT_TRUE(w.tap(w.jackSpot(9)));
  EXPECT_EQ(w.printed("[createMap][jackSpotTap] Spot Tapped 9"), 0u);
  w.settle();
  // The move ends where its own tap was, with the trail token there.
  EXPECT_EQ(w.controller->jackPosition(), 8);
  EXPECT_EQ(w.jackSpot(8).shown().token, game::TokenType::Jack);
  EXPECT_FALSE(w.jackSpot(9).shown().token);

  // Once it has arrived, taps count again.
  ASSERT_TRUE(w.tap(w.jackSpot(9)));
  EXPECT_EQ(w.printed("[createMap][jackSpotTap] Spot Tapped 9"), 1u);
}

// A finished game to watch: hideout 4; on night 1, at move 5, Jack's crime
// on 7, then a tap on crossing 3 that the game as it stands refuses.
void writeWatchedGame(const MapWorld& w) {
  auto tap = [](const char* side, int spot) {
    return nlohmann::json{{"target", "spot_tap"},
                          {"action",
                           {{"spot", spot}, {"current_player", "jack"}, {"active_detective", false},
                            {"night_count", 1}, {"move_count", 5}, {"token", side},
                            {"carriage_token_inplay", false}, {"alley_token_inplay", false}}}};
  };
  nlohmann::json night = nlohmann::json::array();
  for (int s = 0; s < 20; ++s) night.push_back(nlohmann::json::array());
  nlohmann::json first = night;
  first[4] = {tap("jack", 7), tap("detective", 3)};
  const nlohmann::json game = {first, night, night, night, 4};
  std::ofstream(w.documents / w.runtime->build().historyFileName()) << game.dump();
}

TEST(MapTaps, ReplayBoardTakesNoTapsButPlaysRecordedOnes) {
  MapWorld w({.replay = true});
  writeWatchedGame(w);
  w.controller->loadReplay();
  w.controller->setupBoard();
  w.settle();
  ASSERT_EQ(w.controller->hideout(), 4);
  SpotArea& area = w.jackSpot(7);

  EXPECT_FALSE(w.tapAt(contentOf(w, {area.x, area.y})));
  EXPECT_EQ(w.printed("[createMap][jackSpotTap] Spot Tapped 7"), 0u);
  w.settle();
  EXPECT_FALSE(w.controller->inPlay(game::Side::Jack));

  // The recorded crime: the tap line and the valid flash, then the move.
  w.controller->replay();
  w.frames(1);
  EXPECT_EQ(w.printed("[createMap][jackSpotTap] Spot Tapped 7"), 1u);
  EXPECT_EQ(area.imagePath(), kValidImage);
  EXPECT_TRUE(w.map->flashPending());
  // The controller hands the move over in the frame the area's flash ends.
  int flashOverAt = -1, movedAt = -1;
  for (int frame = 1; frame <= 30 && (flashOverAt < 0 || movedAt < 0); ++frame) {
    w.frames(1);
    if (flashOverAt < 0 && !area.flashing()) flashOverAt = frame;
    if (movedAt < 0 && w.controller->inPlay(game::Side::Jack)) movedAt = frame;
  }
  EXPECT_GT(flashOverAt, 8);
  EXPECT_EQ(movedAt, flashOverAt);
  w.settle();
  EXPECT_FALSE(w.map->flashPending());
  EXPECT_TRUE(w.controller->inPlay(game::Side::Jack));
  EXPECT_EQ(w.controller->jackPosition(), 7);
  EXPECT_DOUBLE_EQ(w.jack->x, area.x);
  EXPECT_EQ(area.imagePath(), "images/tokens/crimeToken.png");

  // A recorded tap the game refuses flashes invalid and moves nothing.
  w.controller->replay();
  w.frames(1);
  EXPECT_EQ(w.printed("[createMap][detective_spotTap] Spot Tapped 3"), 1u);
  EXPECT_EQ(w.crossing(3).imagePath(), kInvalidImage);
  EXPECT_FALSE(w.map->flashPending());
  w.frames(1);
  EXPECT_GT(w.crossing(3).alpha, 0.0);  // the flash is showing
  w.settle();
  EXPECT_EQ(w.controller->jackPosition(), 7);
  EXPECT_EQ(w.controller->undoDepth(), 1u);
}

TEST(MapTaps, ARewindCutsTheFlashOfAReplayedTapShortAndTakesItsMoveBack) {
  MapWorld w({.replay = true});
  writeWatchedGame(w);
  w.controller->loadReplay();
  w.controller->setupBoard();
  w.settle();
  SpotArea& area = w.jackSpot(7);
  w.controller->replay();
  w.frames(3);
  ASSERT_EQ(area.imagePath(), kValidImage);
  ASSERT_GT(area.alpha, 0.0);

  w.controller->rewind();
  // The flash is over at once; the crime it led to was made and taken back.
  EXPECT_FALSE(w.map->flashPending());
  EXPECT_NE(area.imagePath(), kValidImage);
  w.settle();
  EXPECT_FALSE(w.controller->inPlay(game::Side::Jack));
  EXPECT_EQ(area.imagePath(), kInvalidImage);
  EXPECT_DOUBLE_EQ(area.alpha, 0.0);
  EXPECT_FALSE(w.controller->tokens().token(7));
}

TEST(MapTaps, TapGoesToTheNearestSpotInAFingersReach) {
  // The reach is 22 points on screen, or the drawn area where that is
  // larger, whatever lies on top; equally near two spots, the tap is spent
  // on neither. Board points; at zoom 0.5 a board unit is half a point.
  struct Case {
    const char* what;
    double zoom;
    Point board;
    const char* spot;  // the tap line printed, or null for none
    bool consumed;
  };
  const Case cases[] = {
      {"inside two JackSpots, nearer the lower one", 0.5, {1008, 705}, "jackSpotTap] Spot Tapped 2", true},
      {"on a crossing's area, nearer the JackSpot beneath", 0.5, {1608, 900}, "jackSpotTap] Spot Tapped 11", true},
      {"on the crossing's own centre", 0.5, {1630, 900}, "detective_spotTap] Spot Tapped 18", true},
      {"beside the drawn area, within 22 points", 0.5, {1153 + 40, 812}, "jackSpotTap] Spot Tapped 4", true},
      {"just beyond 22 points", 0.5, {1153 + 46, 812}, nullptr, false},
      {"zoomed in, 30 points off: past the reach", 1.0, {1153 + 30, 812}, nullptr, false},
      {"zoomed far in, 40 points off: on the drawn circle", 2.0, {1153 + 20, 812}, "jackSpotTap] Spot Tapped 4",
       true},
      {"halfway between two JackSpots", 0.5, {1015, 710}, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MapWorld w;
    w.controller->setupBoard();
    w.map->xScale = w.map->yScale = c.zoom;
    const Point at = contentOf(w, c.board);
    w.map->x -= at.x - 200;  // the point on screen, clear of the HUD
    w.map->y -= at.y - 120;
    EXPECT_EQ(w.tapAt(contentOf(w, c.board)), c.consumed);
    std::size_t taps = 0;
    for (const auto& line : w.lines) taps += line.find("Spot Tapped") != std::string::npos;
    if (c.spot) {
      EXPECT_EQ(taps, 1u);
      EXPECT_EQ(w.printed(std::string("[createMap][") + c.spot), 1u);
    } else {
      EXPECT_EQ(taps, 0u) << "no spot hears the tap";
    }
    bool flashing = false;
    for (int n = 1; n <= 11; ++n) flashing = flashing || w.jackSpot(n).flashing();
    EXPECT_EQ(flashing, c.spot && std::string(c.spot).starts_with("jack")) << "only the spot tapped flashes";
  }
}

TEST(MapTaps, JackMarkerSwallowsTheTapOnHisTurnAndLetsItThroughOtherwise) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.chooseHideout(10));
  ASSERT_NO_FATAL_FAILURE(w.strike(4));
  const std::string spotTapped = "[createMap][jackSpotTap] Spot Tapped 4";
  const std::size_t tappedBefore = w.printed(spotTapped);  // the crime's own tap
  auto& focus = w.record("setFocus");
  auto foot = [&] { return contentOf(w, {w.jack->x, w.jack->y}); };
  ASSERT_EQ(w.firstTaker(foot())->name, "marker.jack.hit");

  EXPECT_TRUE(w.tapAt(foot()));
  EXPECT_EQ(w.printed(spotTapped), tappedBefore);
  EXPECT_EQ(focus.size(), 1u);  // the controller answered toggleJack
  w.settle();                   // the map glides to him

  w.endTurn();
  ASSERT_FALSE(w.controller->pieces().jack.active);
  ASSERT_EQ(w.firstTaker(foot())->name, "marker.jack.hit");
  EXPECT_TRUE(w.tapAt(foot()));
  EXPECT_EQ(w.printed(spotTapped), tappedBefore + 1);
  EXPECT_EQ(focus.size(), 1u);
}

TEST(MapTaps, OnlyTheCircleAtAPiecesFootTakesTheTap) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.chooseHideout(10));
  ASSERT_NO_FATAL_FAILURE(w.strike(4));
  // The foot is where x, y puts the piece, rotation and all; the circle is
  // 20 across, so 19 off the foot is on it and 40 up the piece is not.
  const double r = 25 * M_PI / 180;
  struct Case {
    const char* what;
    Point off;
    bool hit;
  };
  const Case cases[] = {
      {"the foot", {0, 0}, true},
      {"19 off the foot", {19 * std::cos(r), 19 * std::sin(r)}, true},
      {"40 up the picture", {40 * std::sin(r), -40 * std::cos(r)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DisplayObject* taker = w.firstTaker(contentOf(w, {w.jack->x + c.off.x, w.jack->y + c.off.y}));
    EXPECT_EQ(taker && taker->name == "marker.jack.hit", c.hit);
  }
}

TEST(MapTaps, ADetectivesPieceTakesTheTapOnEitherTurnAndIsSelectedOnTheirs) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.jackToMoveFrom(7));  // every detective placed, Jack to move
  auto& selected = w.record("toggleDetective");
  const auto& piece = *w.detectives[1];
  auto foot = [&] { return contentOf(w, {piece.x, piece.y}); };
  ASSERT_EQ(w.firstTaker(foot())->name, "marker.detective2.hit");
  EXPECT_TRUE(w.tapAt(foot()));
  EXPECT_TRUE(selected.empty()) << "no detective is selected on Jack's turn";

  w.endTurn();
  EXPECT_TRUE(w.tapAt(foot()));
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0]["target"], 2);
  EXPECT_EQ(w.controller->activeDetective(), 2);
}

}  // namespace
}  // namespace nt::views::testing
