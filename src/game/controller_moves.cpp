// Moves: judging a tap, a search for clues or an arrest, and the moves of
// Jack and of the detectives, split between the call and the marker's arrival.
#include <algorithm>
#include <cmath>

#include "framework/helper.h"
#include "game/controller_state.h"

namespace nt::game {

namespace {

bool listed(std::span<const int> list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::optional<Route> Controller::State::validMove(Side side, int spot) {
  std::optional<Route> result;
  lastSpotId = spot;
  const bool onJackSpot = side == Side::Jack;
  const bool validSpot = onJackSpot ? spot >= 1 && spot <= graph.jackCount()
                                    : spot >= 1 && spot <= graph.detectiveCount();
  if (!validSpot) return std::nullopt;

  if (side == currentPlayer) {
    if (side == Side::Jack && jack->inplay) {
      const bool carriageSecond = carriageActive && spot != carriageActive && jack->moves < 2;
      if (jackPosition >= 1 && (jack->moves < 1 || carriageSecond || replaying)) {
        if (alleyActive && listed(graph.jack(jackPosition).neighbors, spot)) {
          result = Route{};
        } else if (auto route = routes.jackRoute(jackPosition, spot, carriageActive != 0)) {
          currentRoute = *route;
          result = std::move(route);
        }
      }
    } else if (side == Side::Jack) {
      if (jack->moves == 0 && !helper::inTable(crimeSpots, spot)) result = Route{};
    } else if (activeDetective) {
      Marker& d = detective(activeDetective);
      if (d.inplay) {
        if (d.moves < kDetectiveStepsPerTurn) {
          if (auto route = d.spot ? routes.detectiveRoute(d.spot, spot, d.moves) : std::nullopt) {
            currentRoute = *route;
            result = std::move(route);
          }
        } else {
          debug("[controller][validMove] Detective Limit reached: " + std::to_string(d.moves));
        }
      } else {
        debug("[controller][validMove] Detective reveal clue");
        result = Route{RouteStep{spot, nullptr}};
      }
      if (result) send(EnableDetective{activeDetective, true});
    }
  } else if (onJackSpot) {
    search(spot);
  }

  if (result) {
    if (live()) {
      if (night > 0) {
        HistoryAction a = actionNow();
        a.spot = spot;
        a.token = sideName(side);
        a.carriageTokenInplay = carriageActive;
        a.alleyTokenInplay = alleyActive;
        acceptedTapRecord = record(RecordKind::SpotTap, a);
      } else {
        history.setHideout(spot);
        recordChanged();
        acceptedTapRecord.reset();
      }
    } else {
      acceptedTapRecord = playingRecord;
    }
  }
  return result;
}

void Controller::State::search(int spot) {
  if (currentPlayer != Side::Detective || !activeDetective) return;
  Marker& d = detective(activeDetective);
  if (!d.inplay || d.moves >= kDetectiveStepsPerTurn || !d.spot) return;
  if (!listed(graph.detective(d.spot).jacks, spot)) return;

  // Only a Jack on the board can be arrested: on night 3 his first crime
  // scene is not where he is.
  if (spot == jackPosition && jack->inplay) {
    debug("[controller][validMove] Detective Arrest Jack");
    send(ToggleArrestOverlay{true});
  }
  if (tokens.token(spot)) {
    debug("[controller][validMove] Detective Found clue");
    placeToken(spot, TokenType::Clue);
    UndoEntry entry;
    if (live()) {
      HistoryAction a = actionNow();
      a.spot = spot;
      a.token = sideName(Side::Jack);
      entry.record = record(RecordKind::PlaceClue, a);
    }
    entry.add(Side::Detective, UndoAction::Clue, ClueTarget{activeDetective, spot, d.moves});
    pushUndo(std::move(entry));
    d.moves = kDetectiveStepsPerTurn;
    send(EnableDetective{activeDetective, true});
  }
}

void Controller::State::travel(const MarkerPtr& marker, std::vector<Point> points, std::size_t leg,
                               std::function<void()> arrived) {
  if (leg >= points.size()) {
    if (arrived) arrived();
    return;
  }
  const Point to = points[leg];
  // Each leg lasts 2 ms per board unit of its larger distance.
  const double ms = kMsPerBoardUnit * std::max(std::abs(to.x - marker->x), std::abs(to.y - marker->y));
  animator.animate(
      marker, {.x = to.x, .y = to.y}, ms, 0,
      [this, marker, points = std::move(points), leg, arrived = std::move(arrived)]() mutable {
        travel(marker, std::move(points), leg + 1, std::move(arrived));
      },
      true);
}

void Controller::State::moveJack(const std::vector<Point>& given) {
  // A marker finishes the move it is making before it starts another.
  animator.finishAll();
  if (!hideout) {
    chooseHideout(lastSpotId);
    return;
  }
  // The move ends on the spot of the tap that started it, whatever is tapped
  // while the marker is on its way.
  const int destination = lastSpotId;
  if (destination < 1 || destination > graph.jackCount()) return;
  std::vector<Point> points = given.empty() ? std::vector<Point>{jackSpotPoint(destination)} : given;

  UndoEntry entry;
  entry.record = acceptedTapRecord;
  acceptedTapRecord.reset();
  const bool crime = !jack->inplay;
  entry.add(Side::Jack, UndoAction::Move, JackMoveTarget{jackPosition, jack->x, jack->y, crime});
  jack->moves += 1;

  auto pending = std::make_shared<UndoEntry>(std::move(entry));
  auto arrive = [this, destination, crime, pending] { arriveJack(std::move(*pending), destination, crime); };
  if (crime) {
    crimeCount += 1;
    if (crimeCount >= crimeTarget) {
      enterPlay(jack);
      pending->add(Side::Jack, UndoAction::InPlay);
      crimeSpots.push_back(destination);
    }
    // Put in place at once, still hidden unless this crime brought him in.
    const Point at = points.back();
    animator.animate(jack, {.x = at.x, .y = at.y}, 0, 0, arrive, true);
  } else {
    travel(jack, std::move(points), 0, arrive);
  }
}

void Controller::State::arriveJack(UndoEntry entry, int destination, bool crime) {
  const TokenType token = crime ? TokenType::Crime : TokenType::Jack;
  placeToken(destination, token);
  entry.add(Side::Jack, UndoAction::Clue, destination);
  jackPosition = destination;

  // Offered only after an ordinary move of Jack on the board: never for a
  // crime (he is only fading in), a carriage or an alley move.
  const bool offersHideout = !crime && jackPosition == hideout && !carriageActive && !alleyActive;
  hideoutOfferOwed = offersHideout && resuming;
  if (offersHideout && live()) send(EnableHideout{true});

  if (carriageActive && jack->moves > 1) {
    const int origin = carriageActive;
    entry.add(Side::Jack, UndoAction::Carriage, carriageCount);
    if (carriageCount > 0) entry.add(Side::Jack, UndoAction::Enable, std::string("enableCarriage"));
    adjustTokenCount("carriage", false);
    entry.add(Side::Jack, UndoAction::MoveCount, moveCount);
    const int slotBefore = slotOfMoveCount(moveCount);
    advanceMoveCount();
    // A carriage on move 20 stays in the last slot, whose records go on.
    if (slotOfMoveCount(moveCount) != slotBefore) replayCursor = 1;
    send(EnableCarriage{false});
    entry.add(Side::Jack, UndoAction::Enable, std::string("lockCarriage"));
    entry.add(Side::Jack, UndoAction::Toggle, origin);
  } else if (carriageActive) {
    if (alleyCount > 0) entry.add(Side::Jack, UndoAction::Enable, std::string("enableAlley"));
    send(EnableAlley{false});
    entry.add(Side::Jack, UndoAction::Disable, std::string("lockCarriage"));
    send(LockCarriage{true});
  }

  announceMoveTrack(false, destination);

  if (alleyActive) {
    entry.add(Side::Jack, UndoAction::Alley, alleyCount);
    if (carriageCount > 0) entry.add(Side::Jack, UndoAction::Enable, std::string("enableCarriage"));
    if (alleyCount > 0) entry.add(Side::Jack, UndoAction::Enable, std::string("enableAlley"));
    adjustTokenCount("alley", false);
    send(EnableAlley{false});
    send(EnableCarriage{false});
  }

  pushUndo(std::move(entry));
  checkEndTurn();
}

void Controller::State::moveDetective(const std::vector<Point>& given) {
  if (!activeDetective) return;
  animator.finishAll();
  const int i = activeDetective;
  const MarkerPtr& d = detectivePtr(i);
  const int destination = lastSpotId;
  if (destination < 1 || destination > graph.detectiveCount()) return;
  std::vector<Point> points = given.empty() ? std::vector<Point>{detectiveSpotPoint(destination)} : given;
  const int steps = static_cast<int>(points.size());

  UndoEntry entry;
  entry.record = acceptedTapRecord;
  acceptedTapRecord.reset();
  entry.add(Side::Detective, UndoAction::Move, DetectiveMoveTarget{i, d->spot, d->x, d->y, steps});
  if (!d->inplay) {
    enterPlay(d);
    entry.add(Side::Detective, UndoAction::InPlay, i);
    const Point at = points.back();
    animator.animate(d, {.x = at.x, .y = at.y}, 0, 0, {}, true);
  } else {
    travel(d, std::move(points), 0, {});
  }

  const int left = d->spot;
  d->spot = destination;
  entry.add(Side::Detective, UndoAction::Unblock, UnblockTarget{destination, left});
  refreshBlocked();
  d->moves += steps;

  send(EnableDetective{i, true});
  pushUndo(std::move(entry));
}

}  // namespace nt::game
