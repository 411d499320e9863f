/*
 * Runs the real map, markers and controller on a small invented board, so that tests can play by
 * tapping. Taps go through the runtime's input at a point where the wanted area really is the
 * first taker, and animations are stepped until nothing is running. The scenario helpers build on
 * each other: a hideout is chosen, Jack strikes, the detectives are placed, and the turn returns
 * to Jack. They check the controller's state as they go, and a failed check ends only the helper
 * it is in.
 */
#include "views/map_support/map_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "views/markers.h"
#include "support/controller_events_by_name.h"

namespace nt::views::testing {

namespace {

// Tests depend on these coordinates and links. Spots 7 to 10 form a connected row, 5 and 6 are
// joined through a ProxyPoint, and the others have no connections. Spots 2 and 3 lie only about 36
// board units apart.
std::shared_ptr<const game::BoardData> streetBoard() {
  auto data = std::make_shared<game::BoardData>();
  auto spot = [&](int id, int x, int y, std::vector<int> connected) {
    data->jack.push_back({id, x, y, std::move(connected)});
    data->neighbourPoints.emplace_back();
  };
  spot(1, 381, 69, {});
  spot(2, 1000, 700, {});
  spot(3, 1030, 720, {});
  spot(4, 1153, 812, {});
  spot(5, 520, 200, {6});
  spot(6, 610, 290, {5});
  spot(7, 750, 440, {8});
  spot(8, 950, 440, {7, 9});
  spot(9, 1150, 440, {8, 10});
  spot(10, 1350, 440, {9});
  spot(11, 1600, 900, {});

  auto crossing = [&](int id, int x, int y, std::vector<int> jacks, std::vector<int> links) {
    data->detective.push_back({id, x, y, std::move(jacks), std::move(links)});
  };
  // Entry i - 1 belongs to crossing i: crossings 1 and 2 touch spot 7, 3 and 4 touch spot 8.
  // Jack's way from 7 to 8 therefore runs over crossings 2 and 3, at (800, 500) and (900, 500).
  const std::vector<std::vector<int>> mainJacks = {{7}, {7}, {8}, {8}, {9}, {9}, {10}, {10}, {}};
  for (int i = 1; i <= 9; ++i) {
    std::vector<int> links;
    if (i > 1) links.push_back(i - 1);
    if (i < 9) links.push_back(i + 1);
    crossing(i, 700 + 100 * (i - 1), 500, mainJacks[static_cast<std::size_t>(i - 1)], links);
  }
  // A second row that touches no JackSpot and has no link to the first, so detectives standing
  // here are off Jack's routes.
  for (int i = 10; i <= 17; ++i) {
    std::vector<int> links;
    if (i > 10) links.push_back(i - 1);
    if (i < 17) links.push_back(i + 1);
    crossing(i, 300 + 100 * (i - 10), 1200, {}, links);
  }
  crossing(18, 1630, 900, {11}, {});

  data->proxyPoints.push_back({1, 564, 240, {5, 6}});
  return data;
}

std::filesystem::path freshDocuments() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("nt-map-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

MapWorld::MapWorld(MapWorldOptions options) : documents(freshDocuments()) {
  RuntimeConfig config;
  config.build.debug = true;
  config.build.width = options.width;
  config.build.height = options.height;
  config.files = Files(NT_TEST_RESOURCES, documents);
  config.console = Console([this](std::string_view line) { lines.emplace_back(line); });
  runtime = std::make_unique<Runtime>(std::move(config));
  // Turns an error thrown inside a callback into a test failure, and keeps its message for the
  // test to read.
  runtime->errors().setHook([this](const std::string& message) {
    uncaught.push_back(message);
    ADD_FAILURE() << "uncaught in a callback: " << message;
    return true;
  });

  // The board scene's order: markers, controller, map, then the markers into the map.
  jack = createMarkers::Jack(*runtime);
  detectives = createMarkers::Detectives(*runtime);
  controller = std::make_unique<game::Controller>(*runtime, streetBoard());
  answerTaps(jack, detectives, *controller);
  map = createMap(*runtime, *controller, options.replay);
  map->insertMarkers({jack, detectives});
  runtime->stage().insert(map);
}

MapWorld::~MapWorld() {
  // The map goes before the controller it listens to, then the runtime.
  map->removeSelf();
  map.reset();
  controller.reset();
  runtime.reset();
  std::error_code ec;
  std::filesystem::remove_all(documents, ec);
}

SpotArea& MapWorld::jackSpot(int spot) const {
  auto* area = map->jackArea(spot);
  if (!area) throw std::runtime_error("no JackSpot area " + std::to_string(spot));
  return *area;
}

SpotArea& MapWorld::crossing(int id) const {
  auto* area = map->detectiveArea(id);
  if (!area) throw std::runtime_error("no DetectiveSpot area " + std::to_string(id));
  return *area;
}

// Climbs from each hit leaf through its parents, since the object that takes the tap may be a
// group around the leaf. Null when nothing at the point takes taps.
DisplayObject* MapWorld::firstTaker(Point p) const {
  for (DisplayObject* leaf : runtime->input().hitLeaves(p))
    for (DisplayObject* o = leaf; o; o = o->parent())
      if (o->takesTaps()) return o;
  return nullptr;
}

Point MapWorld::tapPointOf(const SpotArea& area) const {
  const Bounds b = area.contentBounds();
  // The middle first, then a grid over the area.
  for (int i = 0; i <= 8; ++i) {
    for (int j = 0; j <= 8; ++j) {
      // Shifting by 4 modulo 9 starts at the middle cell: for an area 90 wide the first x is 45
      // from its left edge, then 55 to 85, then 5 to 35.
      const int u = (i + 4) % 9, v = (j + 4) % 9;
      const Point p{b.xMin + b.width() * (u + 0.5) / 9, b.yMin + b.height() * (v + 0.5) / 9};
      if (firstTaker(p) == &area) return p;
    }
  }
  throw std::runtime_error(area.name + " is covered everywhere");
}

bool MapWorld::tapAt(Point p) { return runtime->input().tap(p.x, p.y); }

void MapWorld::frames(int n) {
  for (int i = 0; i < n; ++i) runtime->step();
}

void MapWorld::settle() {
  for (int i = 0; i < 600; ++i) {
    // Checked before stepping, so a world already at rest does not advance the clock. Timers count
    // too, because one that is pending may still start a new animation.
    if (runtime->tweens().runningCount() == 0 && runtime->timers().pendingCount() == 0) return;
    runtime->step();
  }
  ADD_FAILURE() << "still animating after ten seconds";
}

std::size_t MapWorld::printed(const std::string& line) const {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

std::vector<nlohmann::json>& MapWorld::record(const std::string& name) {
  // Each list has its own heap allocation, so the returned reference and the listener's pointer
  // stay valid when later calls make the outer vector grow.
  recorded_.push_back(std::make_unique<std::pair<std::string, std::vector<nlohmann::json>>>(name, std::vector<nlohmann::json>{}));
  auto* events = &recorded_.back()->second;
  recording_ +=
      nt::testing::listenByName(*controller, name, [events](const Event& e) { events->push_back(e.fields); });
  return *events;
}

void MapWorld::chooseHideout(int spot) {
  controller->setupBoard();
  ASSERT_TRUE(tap(jackSpot(spot)));
  settle();
  ASSERT_EQ(controller->hideout(), spot);
}

// Needs a hideout chosen first.
void MapWorld::strike(int spot) {
  controller->start(5);
  ASSERT_TRUE(tap(jackSpot(spot)));
  settle();
  ASSERT_TRUE(controller->pieces().jack.inplay);
  ASSERT_EQ(controller->jackPosition(), spot);
}

void MapWorld::endTurn() {
  controller->toggleCurrentPlayer();
  settle();
}

void MapWorld::placeDetectives(const std::vector<int>& crossings) {
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    // A tap on a crossing moves the active detective, so the choice comes before the tap. The
    // list's first crossing goes to detective 1.
    controller->setActiveDetective(id);
    ASSERT_TRUE(tap(crossing(crossings[i])));
    settle();
    ASSERT_EQ(controller->pieces().detective(id).spot, crossings[i]);
  }
}

void MapWorld::jackToMoveFrom(int spot) {
  // The hideout is 10 unless Jack is to strike there, in which case 9 keeps the two spots apart.
  chooseHideout(spot == 10 ? 9 : 10);
  strike(spot);
  endTurn();
  // Detective 1 stands on crossing 10 with 11 to 13 left free beside it, which gives tests room to
  // move it.
  placeDetectives({10, 14, 15, 16, 17});
  endTurn();
  ASSERT_EQ(controller->currentPlayer(), game::Side::Jack);
}

}  // namespace nt::views::testing
