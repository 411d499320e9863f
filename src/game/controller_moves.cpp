// Moves: judging a tap (a detective's tap on a JackSpot is a search,
// controller_searches.cpp), and the moves of Jack and of the detectives,
// split between the call and the marker's arrival.
#include <algorithm>

#include "game/controller_state.h"
#include "game/move_points.h"

namespace nt::game {

namespace {

bool listed(std::span<const int> list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

Controller::State::TapJudgement Controller::State::judgeTap(Side side, int spot) const {
  TapJudgement j;
  Move& move = j.move;
  move.side = side;
  move.destination = spot;
  rules::GameState state = judgedState();
  // A replay plays every recorded move of Jack's on the board, however many
  // his turn has had.
  if (replaying() && state.jackInPlay) state.jackMoves = 0;
  const auto verdict = rules.judgeTap(state, side, spot);
  if (verdict.refused) {
    move.refused = verdict.refused;
    return j;
  }
  // The accepted move's way there, which the marker travels.
  std::optional<Route> route;
  switch (verdict.action.kind) {
    case rules::ActionKind::MoveJack:
      // An alley goes straight to the spot beside.
      if (alleyActive && listed(graph.jack(jackPosition).neighbors, spot)) return j;
      route = rules.routes().jackRoute(jackPosition, spot, carriageActive != 0, detectiveCrossings());
      break;
    case rules::ActionKind::PlaceDetective:
      move.route = Route{RouteStep{spot, nullptr}};
      j.placement = true;
      return j;
    case rules::ActionKind::MoveDetective:
      route = rules.routes().detectiveRoute(pieces.detective(activeDetective).spot, spot,
                                            pieces.detective(activeDetective).moves);
      break;
    default:
      return j;  // the hideout or a crime: no way, the piece is put there
  }
  if (!route) {
    move.refused = Refusal::NoRoute;
    return j;
  }
  move.route = std::move(*route);
  j.routed = true;
  return j;
}

Move Controller::State::applyTap(TapJudgement judged) {
  Move& move = judged.move;
  const int spot = move.destination;
  lastSpotId = spot;
  dropQuestion();
  if (move.side == Side::Detective && move.refused == Refusal::TurnUsed)
    debug("[controller][validMove] Detective Limit reached: " + std::to_string(pieces.detective(activeDetective).moves));
  if (judged.placement) debug("[controller][validMove] Detective reveal clue");
  if (judged.routed) currentRoute = move.route;
  if (move.side == Side::Detective && move.accepted())
    send(EnableDetective{activeDetective, true});
  if (move.side == Side::Jack && move.refused == Refusal::OtherSidesTurn) search(spot);
  if (!move.accepted()) return std::move(move);

  if (live()) {
    if (night > 0) {
      HistoryAction a = actionNow();
      a.spot = spot;
      a.token = sideName(move.side);
      a.carriageTokenInplay = carriageActive;
      a.alleyTokenInplay = alleyActive;
      move.record = record(RecordKind::SpotTap, a);
    } else {
      history.setHideout(spot);
      recordChanged();
    }
  } else {
    move.record = playingRecord;
  }
  return std::move(move);
}

void Controller::State::replayTap(Side side, int spot) {
  // Whatever was still on its way lands first, so the tap is judged on the
  // game as it stands.
  finishRunningMoves();
  TapJudgement judged = judgeTap(side, spot);
  // The map hears of the tap before it takes effect, as when it is tapped:
  // it writes its tap line and flashes the spot.
  send(RedoTap{side, spot, judged.move.accepted()});
  Move move = applyTap(std::move(judged));
  if (!move) return;
  const TimerId timer = later(kTapFlashMs, [this] { handOverReplayedTap(); });
  replayedTap = ReplayedTap{std::move(move), timer};
}

void Controller::State::handOverReplayedTap() {
  if (!replayedTap) return;
  // The tap is taken out and its timer cancelled before the move runs, so a call ahead of the
  // timer cannot hand the same move over twice.
  ReplayedTap tap = std::move(*replayedTap);
  replayedTap.reset();
  cancelTimer(tap.timer);
  handOver(tap.move, movePoints(*board, tap.move));
}

void Controller::State::handOver(const Move& move, const std::vector<Point>& points) {
  if (move.side == Side::Jack) moveJack(move, points);
  else moveDetective(move, points);
}

void Controller::State::moveJack(const Move& move, const std::vector<Point>& given) {
  if (!move.accepted() || move.side != Side::Jack) return;
  // A marker finishes the move it is making before it starts another.
  landRunningMoves();
  // The move ends on the spot of the tap that started it, whatever is tapped
  // while the marker is on its way.
  const int destination = move.destination;
  if (!hideout) {
    chooseHideout(destination);
    return;
  }
  if (destination < 1 || destination > graph.jackCount()) return;
  std::vector<Point> points = given.empty() ? std::vector<Point>{jackSpotPoint(destination)} : given;

  UndoEntry entry;
  entry.record = move.record;
  const bool crime = !pieces.jack.inplay;
  entry.add(Side::Jack, UndoAction::Move, JackMoveTarget{jackPosition, standPoint(PieceId::jack()), crime});
  pieces.jack.moves += 1;

  auto pending = std::make_shared<UndoEntry>(std::move(entry));
  jackArrival = [this, destination, crime, pending] { arriveJack(std::move(*pending), destination, crime); };
  if (crime) {
    crimeCount += 1;
    if (crimeCount >= crimeTarget) {
      enterPlay(PieceId::jack());
      pending->add(Side::Jack, UndoAction::InPlay);
      crimeSpots.push_back(destination);
    }
  }
  // A crime puts him in place at once, still hidden unless it brought him in.
  journey(PieceId::jack(), std::move(points), crime);
}

void Controller::State::arriveJack(UndoEntry entry, int destination, bool crime) {
  const TokenType token = crime ? TokenType::Crime : TokenType::Jack;
  placeToken(destination, token);
  entry.add(Side::Jack, UndoAction::Clue, destination);
  jackPosition = destination;

  // Offered only after an ordinary move of Jack on the board: never for a
  // crime (he is only fading in), a carriage or an alley move.
  const bool offersHideout = !crime && jackPosition == hideout && !carriageActive && !alleyActive;
  if (offersHideout && resuming() && !over()) phase = HideoutOwed{};
  else if (std::holds_alternative<HideoutOwed>(phase)) phase = Playing{};
  if (offersHideout && live()) send(EnableHideout{true});

  if (carriageActive && pieces.jack.moves > 1) {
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

void Controller::State::moveDetective(const Move& move, const std::vector<Point>& given) {
  if (!activeDetective || !move.accepted() || move.side != Side::Detective) return;
  landRunningMoves();
  const int i = activeDetective;
  const PieceId d = PieceId::detectiveNo(i);
  const int destination = move.destination;
  if (destination < 1 || destination > graph.detectiveCount()) return;
  std::vector<Point> points = given.empty() ? std::vector<Point>{detectiveSpotPoint(destination)} : given;
  const int steps = static_cast<int>(points.size());

  UndoEntry entry;
  entry.record = move.record;
  DetectivePiece& piece = pieces.detective(i);
  entry.add(Side::Detective, UndoAction::Move, DetectiveMoveTarget{i, piece.spot, standPoint(d), steps});
  // A detective out of play is placed at once.
  const bool placed = enterPlay(d);
  if (placed) entry.add(Side::Detective, UndoAction::InPlay, i);
  journey(d, std::move(points), placed);

  const int left = piece.spot;
  piece.spot = destination;
  entry.add(Side::Detective, UndoAction::Unblock, UnblockTarget{destination, left});
  piece.moves += steps;

  send(EnableDetective{i, true});
  pushUndo(std::move(entry));
}

}  // namespace nt::game
