#include "views/map_view.h"

#include <any>
#include <string>

#include "framework/helper.h"
#include "views/map_route_points.h"

namespace nt::views {

namespace {

std::shared_ptr<SpotArea> at(const std::vector<std::shared_ptr<SpotArea>>& areas, int number) {
  if (number < 1 || static_cast<std::size_t>(number) > areas.size()) return nullptr;
  return areas[static_cast<std::size_t>(number - 1)];
}

// The setFocus target travels as the marker object itself.
const DisplayObject* markerOf(const Event& event) {
  if (const auto* m = std::any_cast<game::MarkerPtr>(&event.object)) return m->get();
  if (const auto* m = std::any_cast<std::shared_ptr<DisplayObject>>(&event.object)) return m->get();
  if (const auto* m = std::any_cast<game::Marker*>(&event.object)) return *m;
  if (const auto* m = std::any_cast<const game::Marker*>(&event.object)) return *m;
  return nullptr;
}

}  // namespace

MapView::MapView(Runtime& runtime, game::Controller& controller, bool replay)
    : runtime_(runtime), controller_(controller), replay_(replay) {
  name = "map";
  xScale = yScale = kStartScale;
  anchorX = anchorY = 0;
}

MapView::~MapView() { runtime_.input().forget(this); }

SpotArea* MapView::jackArea(int spot) const { return at(jackAreas_, spot).get(); }
SpotArea* MapView::detectiveArea(int id) const { return at(detectiveAreas_, id).get(); }

void MapView::build() {
  auto board = Rect::image("images/board.png", kBoardWidth, kBoardHeight);
  board->name = "map.board";
  board->anchorX = board->anchorY = 0;
  insert(board);

  // Bottom to top: the JackSpots in spot order, then the crossings in list
  // order, so the upper of two overlapping areas is the one that takes the tap.
  const auto& data = controller_.board();
  for (const auto& spot : data.jack) {
    auto area = make<SpotArea>(SpotKind::Jack, spot.spot, Point{double(spot.x), double(spot.y)});
    jackAreas_.push_back(area);
    insert(area);
  }
  for (const auto& crossing : data.detective) {
    auto area = make<SpotArea>(SpotKind::Detective, crossing.id, Point{double(crossing.x), double(crossing.y)});
    detectiveAreas_.push_back(area);
    insert(area);
  }

  std::weak_ptr<MapView> self = std::static_pointer_cast<MapView>(shared_from_this());
  if (!replay_) {
    for (auto* areas : {&jackAreas_, &detectiveAreas_})
      for (auto& area : *areas) {
        SpotArea* raw = area.get();  // the listener lives inside the area itself
        area->addTapListener([self, raw](const TapEvent&) {
          auto view = self.lock();
          return view ? view->onUserTap(*raw) : false;
        });
      }
  }

  gestures_ = std::make_unique<MapGestures>(runtime_, *this);
  runtime_.input().attachGestures(shared_from_this(), [self](const GestureReport& report) {
    if (auto view = self.lock()) view->gestures_->onGesture(report);
  });
}

void MapView::listen() {
  std::weak_ptr<MapView> self = std::static_pointer_cast<MapView>(shared_from_this());
  auto on = [&](const char* name, void (MapView::*handler)(const Event&)) {
    controller_.addEventListener(name, [self, handler](const Event& e) {
      if (auto view = self.lock()) ((*view).*handler)(e);
    });
  };
  on("placeToken", &MapView::onPlaceToken);
  on("undoToken", &MapView::onUndoToken);
  on("redoTap", &MapView::onRedoTap);
  on("setFocus", &MapView::onSetFocus);
}

bool MapView::onUserTap(SpotArea& area) {
  // A second tap while an accepted move is still on its way would move the
  // destination the controller reads at the end of it: swallow it.
  if (pending_ || controller_.moveInProgress()) return true;
  runTap(area);
  return true;
}

void MapView::runTap(SpotArea& area) {
  // A recorded tap never waits: an earlier move still flashing goes first.
  finishPendingNow();

  const bool onJackSpot = area.kind() == SpotKind::Jack;
  helper::debug(std::string(onJackSpot ? "[createMap][jackSpotTap]" : "[createMap][detective_spotTap]") +
                    " Spot Tapped " + std::to_string(area.id()),
                runtime_.console(), runtime_.build().debug);

  const auto route = controller_.validMove(onJackSpot ? game::Side::Jack : game::Side::Detective, area.id());
  if (!route) {
    area.flash(false, runtime_.tweens(), {});
    return;
  }
  const unsigned serial = ++nextSerial_;
  auto shared = std::static_pointer_cast<SpotArea>(area.shared_from_this());
  pending_ = PendingMove{shared, *route, serial};
  std::weak_ptr<MapView> self = std::static_pointer_cast<MapView>(shared_from_this());
  controller_.setPendingTap([self] {
    if (auto view = self.lock()) view->finishPendingNow();
  });
  area.flash(true, runtime_.tweens(), [self, serial] {
    if (auto view = self.lock()) view->handOver(serial);
  });
}

void MapView::finishPendingNow() {
  if (pending_) pending_->area->finishFlash(runtime_.tweens());
}

void MapView::handOver(unsigned serial) {
  if (!pending_ || pending_->serial != serial) return;
  const PendingMove move = std::move(*pending_);
  pending_.reset();
  controller_.clearPendingTap();

  const Point destination{move.area->x, move.area->y};
  auto crossing = [this](int id) { return crossingAt(id); };
  if (move.area->kind() == SpotKind::Jack)
    controller_.moveJack(jackMovePoints(move.route, destination, crossing));
  else
    controller_.moveDetective(detectiveMovePoints(move.route, move.area->id(), destination, crossing));
}

Point MapView::crossingAt(int id) const {
  if (auto* area = detectiveArea(id)) return {area->x, area->y};
  return {};
}

void MapView::onPlaceToken(const Event& event) {
  const auto& target = event["target"];
  if (target.at("type") == "clear") {
    for (auto& area : jackAreas_) drawToken(*area, SpotArea::TokenChange::Cleared);
    return;
  }
  auto* area = target.at("id").is_number_integer() ? jackArea(target.at("id").get<int>()) : nullptr;
  if (area) drawToken(*area, SpotArea::TokenChange::Placed);
}

void MapView::onUndoToken(const Event& event) {
  helper::debug("[createMap][undoToken] Undo Clue", runtime_.console(), runtime_.build().debug);
  const auto& id = event["target"].at("id");
  if (auto* area = id.is_number_integer() ? jackArea(id.get<int>()) : nullptr)
    drawToken(*area, SpotArea::TokenChange::Undone);
}

void MapView::drawToken(SpotArea& area, SpotArea::TokenChange how) {
  const auto& tokens = controller_.tokens();
  area.showToken(tokens.at(area.id()), tokens.changes(area.id()), how, runtime_.tweens());
}

void MapView::onRedoTap(const Event& event) {
  const auto side = game::parseSide(event["token"].get<std::string>());
  const int spot = event["spot"].get<int>();
  auto* area = side == game::Side::Jack ? jackArea(spot) : detectiveArea(spot);
  if (side && area) runTap(*area);
}

void MapView::onSetFocus(const Event& event) {
  if (const auto* marker = markerOf(event)) gestures_->focusOn(*marker);
}

MapViewPtr createMap(Runtime& runtime, game::Controller& controller, bool replay) {
  auto view = std::make_shared<MapView>(runtime, controller, replay);
  view->build();
  view->listen();
  return view;
}

}  // namespace nt::views
