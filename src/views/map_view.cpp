#include "views/map_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/helper.h"
#include "game/move_points.h"
#include "views/controller_listener.h"
#include "views/searched_marks.h"

namespace nt::views {

namespace {

// Numbers count from 1: with three areas, 3 gives index 2, while 0 and 4 give null.
std::shared_ptr<SpotArea> at(const std::vector<std::shared_ptr<SpotArea>>& areas, int number) {
  if (number < 1 || static_cast<std::size_t>(number) > areas.size()) return nullptr;
  return areas[static_cast<std::size_t>(number - 1)];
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

  // Above the areas, beneath the pieces.
  insert(createSearchedMarks(runtime_, controller_));

  std::weak_ptr<MapView> self = std::static_pointer_cast<MapView>(shared_from_this());
  if (!replay_) {
    // A tap on an area, or beside it on the board or on a piece that takes
    // no taps, goes to the spot it is nearest, whichever object it landed on.
    auto aimed = [self](const TapEvent& tap) {
      auto view = self.lock();
      return view ? view->onTapAt({tap.x, tap.y}) : false;
    };
    for (auto* areas : {&jackAreas_, &detectiveAreas_})
      for (auto& area : *areas) area->addTapListener(aimed);
    addTapListener(aimed);
  }

  gestures_ = std::make_unique<MapGestures>(runtime_, *this);
  runtime_.input().attachGestures(shared_from_this(), [self](const GestureReport& report) {
    if (auto view = self.lock()) view->gestures_->onGesture(report);
  });
}

void MapView::listen() {
  std::weak_ptr<MapView> self = std::static_pointer_cast<MapView>(shared_from_this());
  connections_ += listenTo(controller_, self, &MapView::onPlaceToken);
  connections_ += listenTo(controller_, self, &MapView::onUndoToken);
  connections_ += listenTo(controller_, self, &MapView::onRedoTap);
  connections_ += listenTo(controller_, self, &MapView::onSetFocus);
  connections_ += listenTo(controller_, self, &MapView::onLandRunningMoves);
}

MapView::Aim MapView::aimOf(Point content) const {
  struct Near {
    SpotArea* area;
    double distance;
  };
  std::optional<Near> best, second;
  const Input& input = runtime_.input();
  for (const auto* areas : {&jackAreas_, &detectiveAreas_})
    for (const auto& area : *areas) {
      if (!area->takesTaps() || !input.takesPart(*area)) continue;
      const Point centre = area->parentToContent({area->x, area->y});
      const double distance = std::hypot(content.x - centre.x, content.y - centre.y);
      const Bounds drawn = area->contentBounds();
      if (distance > std::max(kFingerReach, std::max(drawn.width(), drawn.height()) / 2)) continue;
      const Near near{area.get(), distance};
      if (!best || distance < best->distance) {
        second = best;
        best = near;
      } else if (!second || distance < second->distance) {
        second = near;
      }
    }
  if (!best) return {};
  if (second && second->distance - best->distance <= kEquallyNear) return {.tied = true};
  return {.area = best->area};
}

bool MapView::onTapAt(Point content) {
  const Aim aim = aimOf(content);
  // Equally near two spots, the tap was aimed at neither: it is spent
  // without a flash. Out of every spot's reach it is not the map's.
  if (!aim.area) return aim.tied;
  return onUserTap(*aim.area);
}

bool MapView::tapSpot(game::Side side, int spot) {
  SpotArea* area = side == game::Side::Jack ? jackArea(spot) : detectiveArea(spot);
  return area && onUserTap(*area);
}

bool MapView::onUserTap(SpotArea& area) {
  // A second tap while an accepted move is still on its way would be judged
  // before that move has been made: swallow it.
  if (flashPending() || controller_.moveInProgress()) return true;
  logTap(area);
  auto move = controller_.validMove(area.kind() == SpotKind::Jack ? game::Side::Jack : game::Side::Detective, area.id());
  if (!move) {
    area.flash(false, runtime_.tweens(), {});
    if (move.refused) refusedTaps_.emit({move.side, *move.refused});
    return true;
  }
  const unsigned serial = ++nextSerial_;
  auto shared = std::static_pointer_cast<SpotArea>(area.shared_from_this());
  pending_ = PendingMove{shared, std::move(move), serial};
  std::weak_ptr<MapView> self = std::static_pointer_cast<MapView>(shared_from_this());
  area.flash(true, runtime_.tweens(), [self, serial] {
    if (auto view = self.lock()) view->handOver(serial);
  });
  return true;
}

void MapView::logTap(const SpotArea& area) const {
  helper::debug(std::string(area.kind() == SpotKind::Jack ? "[createMap][jackSpotTap]" : "[createMap][detective_spotTap]") +
                    " Spot Tapped " + std::to_string(area.id()),
                runtime_.console(), runtime_.build().debug);
}

void MapView::onLandRunningMoves(const game::LandRunningMoves&) {
  // Its flash's end hands a user's move over (handOver), which begins the
  // marker's journey; a replayed tap's move is the controller's to make.
  if (pending_) pending_->area->finishFlash(runtime_.tweens());
  if (replayFlash_) endReplayFlash(replayFlash_->serial, true);
}

void MapView::handOver(unsigned serial) {
  if (!pending_ || pending_->serial != serial) return;
  const PendingMove pending = std::move(*pending_);
  pending_.reset();
  const auto points = game::movePoints(controller_.board(), pending.move);
  if (pending.move.side == game::Side::Jack) controller_.moveJack(pending.move, points);
  else controller_.moveDetective(pending.move, points);
}

void MapView::onPlaceToken(const game::PlaceToken& event) {
  // An event without a token means that all JackSpots are redrawn as cleared; with one, only the
  // named spot is redrawn, and a number with no area is ignored.
  if (!event.token) {
    for (auto& area : jackAreas_) drawToken(*area, SpotArea::TokenChange::Cleared);
    return;
  }
  if (auto* area = jackArea(event.spot)) drawToken(*area, SpotArea::TokenChange::Placed);
}

void MapView::onUndoToken(const game::UndoToken& event) {
  helper::debug("[createMap][undoToken] Undo Clue", runtime_.console(), runtime_.build().debug);
  if (auto* area = jackArea(event.spot)) drawToken(*area, SpotArea::TokenChange::Undone);
}

void MapView::drawToken(SpotArea& area, SpotArea::TokenChange how) {
  // The view keeps no copy of the tokens. It reads the controller's present state, so that must be
  // up to date before the event is sent.
  const auto& tokens = controller_.tokens();
  area.showToken(tokens.at(area.id()), tokens.changes(area.id()), how, runtime_.tweens());
}

void MapView::onRedoTap(const game::RedoTap& e) {
  // The controller plays a recorded tap itself; the map shows it as it shows
  // a user's: the tap line and the flash. The move follows from the
  // controller when the flash is over.
  SpotArea* area = e.side == game::Side::Jack ? jackArea(e.spot) : detectiveArea(e.spot);
  if (!area) return;
  logTap(*area);
  if (!e.accepted) {
    area->flash(false, runtime_.tweens(), {});
    return;
  }
  // Until its flash is over a replay step or a rewind cuts it short, as they
  // do a user's tap.
  const unsigned serial = ++nextSerial_;
  replayFlash_ = ReplayFlash{std::static_pointer_cast<SpotArea>(area->shared_from_this()), serial};
  std::weak_ptr<MapView> self = std::static_pointer_cast<MapView>(shared_from_this());
  area->flash(true, runtime_.tweens(), [self, serial] {
    if (auto view = self.lock()) view->endReplayFlash(serial, false);
  });
}

void MapView::endReplayFlash(unsigned serial, bool now) {
  if (!replayFlash_ || replayFlash_->serial != serial) return;
  auto area = std::move(replayFlash_->area);
  replayFlash_.reset();
  if (now) area->finishFlash(runtime_.tweens());
}

void MapView::onSetFocus(const game::SetFocus& event) {
  const MarkerPtr marker = markers_.jack ? markers_.of(event.piece) : nullptr;
  if (!marker) return;
  if (audience_ == Audience::Detectives && event.piece.isJack()) {
    // A glide to Jack would show the detectives where he is; it waits for him.
    focusWithheld_ = marker;
    return;
  }
  focusWithheld_.reset();
  gestures_->focusOn(*marker);
}

void MapView::insertMarkers(MarkerSet markers) {
  jackLayer_ = make<Group>();
  jackLayer_->name = "map.jack";
  jackLayer_->isVisible = audience_ != Audience::Detectives;
  insert(jackLayer_);
  jackLayer_->insert(markers.jack);
  for (const auto& d : markers.detectives) insert(d);
  motion_ = std::make_unique<MarkerMotion>(runtime_, controller_, markers);
  markers_ = std::move(markers);
}

void MapView::setAudience(Audience audience) {
  if (audience == audience_) return;
  audience_ = audience;
  const bool secret = audience == Audience::Detectives;
  if (jackLayer_) jackLayer_->isVisible = !secret;
  for (auto& area : jackAreas_) area->hideSecret(secret, runtime_.tweens());
  if (secret) {
    focusWithheld_.reset();
    if (detectivesFraming_) gestures_->jumpTo({detectivesFraming_->x, detectivesFraming_->y}, detectivesFraming_->scale);
    else gestures_->stop();
    return;
  }
  detectivesFraming_ = Framing{x, y, xScale};
  if (auto marker = focusWithheld_.lock()) gestures_->focusOn(*marker);
  focusWithheld_.reset();
}

// The order matters: build and listen call shared_from_this, which needs an owning shared pointer,
// and the event handlers use the areas and gestures that build creates.
MapViewPtr createMap(Runtime& runtime, game::Controller& controller, bool replay) {
  auto view = std::make_shared<MapView>(runtime, controller, replay);
  view->build();
  view->listen();
  return view;
}

}  // namespace nt::views
