#pragma once
// A game board reduced to the map: a runtime on the virtual clock, a real
// controller on a small street board laid out for the map's cases, the
// markers inside the map view on the stage, the console lines, and helpers
// that play a game forward through real taps.
//
// The street board (board coordinates):
//   crossings 1..9 in a row at y 500, x 700..1500, each linked to its
//   neighbours; JackSpot 7 touches crossings 1, 2; 8 touches 3, 4; 9 touches
//   5, 6; 10 touches 7, 8; connected 7-8, 8-9, 9-10. So 7 -> 8 runs through
//   crossings 2 and 3.
//   crossings 10..17 in a row at y 1200, x 300..1000 (a far street where
//   the detectives are parked, on 10 and 14..17).
//   JackSpot 1 at the top-left corner (381, 69); 4 in the middle (1153, 812).
//   JackSpots 2 and 3 overlap; crossing 18 overlaps JackSpot 11.
//   ProxyPoint 1 at (564, 240) joins JackSpots 5 and 6.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/runtime.h"
#include "game/controller.h"
#include "views/map_view.h"

namespace nt::views::testing {

struct MapWorldOptions {
  bool replay = false;
  double width = 480;
  double height = 320;
};

class MapWorld {
 public:
  explicit MapWorld(MapWorldOptions options = {});
  ~MapWorld();

  SpotArea& jackSpot(int spot) const;
  SpotArea& crossing(int id) const;
  Marker& detective(int id) const { return *detectives[static_cast<std::size_t>(id - 1)]; }

  // The object a tap at this content point is offered to first.
  DisplayObject* firstTaker(Point p) const;
  // A content point on the area where the area is the first to be offered a tap.
  Point tapPointOf(const SpotArea& area) const;
  // Real taps at content coordinates; true when consumed.
  bool tapAt(Point p);
  bool tap(SpotArea& area) { return tapAt(tapPointOf(area)); }

  void frames(int n);
  // Steps until no tween or timer is left (at most ten seconds of frames).
  void settle();

  std::size_t printed(const std::string& line) const;
  // Events of that name the controller dispatches from now on.
  std::vector<nlohmann::json>& record(const std::string& name);

  // Play through real taps: the hideout (night 0), then night 1's crime,
  // which puts Jack in play there on his turn.
  void chooseHideout(int spot);
  void strike(int spot);
  void endTurn();
  // Detective i goes on crossings[i - 1] through its own tap.
  void placeDetectives(const std::vector<int>& crossings);
  // Hideout, crime on `spot`, detectives parked on the far street, and back
  // to Jack's turn: Jack in play on `spot` with his move to make.
  void jackToMoveFrom(int spot);

  std::vector<std::string> lines;
  std::vector<std::string> uncaught;

  std::filesystem::path documents;
  std::unique_ptr<Runtime> runtime;
  MarkerPtr jack;
  std::array<MarkerPtr, 5> detectives;
  std::unique_ptr<game::Controller> controller;
  MapViewPtr map;

 private:
  // Stable addresses: each listener writes into its own list.
  std::vector<std::unique_ptr<std::pair<std::string, std::vector<nlohmann::json>>>> recorded_;
  Connections recording_;
};

}  // namespace nt::views::testing
