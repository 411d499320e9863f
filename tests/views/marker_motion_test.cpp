// The markers move themselves on the controller's piece events: a journey at
// 2 ms per board unit of each leg's larger distance whose arrival makes the
// move, the fades of the game's moments, an undone move's way back, the
// night's parking, and the landing of all of it at once. The controller's
// own tests play against a stand-in held to these same timings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "views/map_support/map_world.h"

namespace nt::views::testing {
namespace {

using game::PieceFades;
using game::PieceId;
using Why = PieceFades::Why;

TEST(MarkerMotion, AJourneysMoveIsMadeInTheFrameItsMarkerArrives) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.jackToMoveFrom(7));
  const Marker& jack = *w.jack;
  auto& journeys = w.record("pieceTravels");
  // The token goes down in the frame the marker stands on the spot, never before.
  std::optional<Point> markerWhenPlaced;
  const auto placed = w.controller->on<game::PlaceToken>([&](const game::PlaceToken& e) {
    if (e.token == game::TokenType::Jack) markerWhenPlaced = Point{jack.x, jack.y};
  });
  ASSERT_TRUE(w.tap(w.jackSpot(8)));
  while (w.map->flashPending()) w.frames(1);
  ASSERT_EQ(journeys.size(), 1u);
  ASSERT_TRUE(w.controller->moveInProgress());

  // Crossings 2 and 3, then the spot: each leg 2 ms per unit of its larger distance.
  double ms = 0;
  Point from{jack.x, jack.y};
  int legs = 0;
  for (const auto& p : journeys[0]["points"]) {
    const Point to{p["x"].get<double>(), p["y"].get<double>()};
    ms += 2 * std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    from = to;
    ++legs;
  }
  ASSERT_EQ(legs, 3);
  const double setOff = w.runtime->clock().now();
  while (w.controller->moveInProgress() && w.runtime->clock().now() < setOff + 5000) {
    EXPECT_FALSE(markerWhenPlaced) << "the move was made before the marker arrived";
    w.frames(1);
  }
  const double took = w.runtime->clock().now() - setOff;
  // Each leg begins in the frame after the one before it ended.
  EXPECT_GE(took, ms - 1e-6);
  EXPECT_LE(took, ms + (legs + 1) * Clock::kFrameMs);
  ASSERT_TRUE(markerWhenPlaced);
  EXPECT_DOUBLE_EQ(markerWhenPlaced->x, w.jackSpot(8).x);
  EXPECT_DOUBLE_EQ(markerWhenPlaced->y, w.jackSpot(8).y);
  EXPECT_EQ(w.controller->jackPosition(), 8);
}

TEST(MarkerMotion, LandingEndsTheJourneyAndItsFadesAndMakesTheMoveAtOnce) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.chooseHideout(10));
  w.controller->start(5);
  // The crime brings Jack in (a fade) and puts him on the spot (a journey at once).
  ASSERT_TRUE(w.tap(w.jackSpot(7)));
  w.frames(4);
  ASSERT_TRUE(w.map->flashPending());
  w.controller->finishRunningMoves();
  EXPECT_FALSE(w.map->flashPending());
  EXPECT_FALSE(w.controller->moveInProgress());
  EXPECT_EQ(w.controller->jackPosition(), 7);
  EXPECT_EQ(w.jackSpot(7).shown().token, game::TokenType::Crime);
  EXPECT_DOUBLE_EQ(w.jack->x, w.jackSpot(7).x);
  EXPECT_DOUBLE_EQ(w.jack->y, w.jackSpot(7).y);
  EXPECT_DOUBLE_EQ(w.jack->alpha, 1.0);
  EXPECT_EQ(w.runtime->tweens().runningOn(w.jack.get()), 0u);

  // On an ordinary move, half way there.
  w.endTurn();
  w.placeDetectives({10, 14, 15, 16, 17});
  w.endTurn();
  ASSERT_TRUE(w.tap(w.jackSpot(8)));
  w.frames(14);
  ASSERT_TRUE(w.controller->moveInProgress());
  ASSERT_NE(w.jack->x, w.jackSpot(8).x);
  w.controller->finishRunningMoves();
  EXPECT_FALSE(w.controller->moveInProgress());
  EXPECT_EQ(w.controller->jackPosition(), 8);
  EXPECT_DOUBLE_EQ(w.jack->x, w.jackSpot(8).x);
  EXPECT_DOUBLE_EQ(w.jack->y, w.jackSpot(8).y);
}

TEST(MarkerMotion, EachMomentFadesItsPieceToItsOpacityInItsTime) {
  struct Case {
    Why why;
    double startAlpha, endAlpha, delayMs, ms;
  };
  const Case cases[] = {
      {Why::EntersPlay, 0, 1, 0, 100},
      {Why::TurnBegins, 0.6, 1, 0, 50},
      {Why::TurnEnds, 1, 0.6, 0, 50},
      {Why::LeavesPlay, 1, 0, 200, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.why));
    MapWorld w;
    Marker& piece = w.detective(3);
    piece.alpha = c.startAlpha;
    w.controller->events().send(PieceFades{PieceId::detectiveNo(3), c.why});
    const double start = w.runtime->clock().now();
    while (w.runtime->clock().now() < start + c.delayMs - 1e-6) {
      w.frames(1);
      ASSERT_DOUBLE_EQ(piece.alpha, c.startAlpha) << "during the delay";
    }
    w.frames(1);
    while (w.runtime->clock().now() < start + c.delayMs + c.ms - 1e-6) {
      EXPECT_NE(piece.alpha, c.endAlpha) << "ended early, at " << w.runtime->clock().now() - start << " ms";
      w.frames(1);
    }
    w.frames(1);
    EXPECT_DOUBLE_EQ(piece.alpha, c.endAlpha);
    EXPECT_DOUBLE_EQ(w.jack->alpha, 0.0);  // only its own piece
  }
}

TEST(MarkerMotion, AnUndoneMoveGoesBackAndShowsAgainOnlyIfStillInPlay) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.jackToMoveFrom(7));
  ASSERT_TRUE(w.tap(w.jackSpot(8)));
  w.settle();
  ASSERT_EQ(w.controller->jackPosition(), 8);
  w.controller->undo();
  w.frames(3);
  EXPECT_LT(w.jack->alpha, 1.0);  // fading out where it stands
  EXPECT_DOUBLE_EQ(w.jack->x, w.jackSpot(8).x);
  w.settle();
  EXPECT_DOUBLE_EQ(w.jack->x, w.jackSpot(7).x);
  EXPECT_DOUBLE_EQ(w.jack->y, w.jackSpot(7).y);
  EXPECT_DOUBLE_EQ(w.jack->alpha, 1.0);

  // Undoing detective 1's placement: back to its place of waiting, hidden.
  MapWorld d;
  ASSERT_NO_FATAL_FAILURE(d.chooseHideout(10));
  ASSERT_NO_FATAL_FAILURE(d.strike(7));
  d.endTurn();
  ASSERT_NO_FATAL_FAILURE(d.placeDetectives({10}));
  d.controller->undo();
  d.settle();
  EXPECT_FALSE(d.controller->pieces().detective(1).inplay);
  EXPECT_DOUBLE_EQ(d.detective(1).x, d.detective(1).parkedAt().x);
  EXPECT_DOUBLE_EQ(d.detective(1).y, d.detective(1).parkedAt().y);
  EXPECT_DOUBLE_EQ(d.detective(1).alpha, 0.0);
}

TEST(MarkerMotion, ANightsStartParksEveryPieceHidden) {
  MapWorld w;
  ASSERT_NO_FATAL_FAILURE(w.jackToMoveFrom(7));
  ASSERT_DOUBLE_EQ(w.jack->alpha, 1.0);
  w.controller->events().send(game::PiecesParked{});
  for (const Marker* m : {w.jack.get(), &w.detective(1), &w.detective(5)}) {
    EXPECT_DOUBLE_EQ(m->x, m->parkedAt().x);
    EXPECT_DOUBLE_EQ(m->y, m->parkedAt().y);
    EXPECT_DOUBLE_EQ(m->alpha, 0.0);
  }
}

}  // namespace
}  // namespace nt::views::testing
