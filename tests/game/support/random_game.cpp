#include "game/support/random_game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace nt::game::testing {

// The cells in which two sheets differ, for a failure message.
std::string trackDifferences(const MoveTrack& want, const MoveTrack& got) {
  auto show = [](const TrackCell& c) {
    std::string s = c.spot ? std::to_string(*c.spot) : "empty";
    if (c.token == TrackToken::Carriage) s += "+carriage";
    if (c.token == TrackToken::Alley) s += "+alley";
    return s;
  };
  std::string out;
  for (int n = 1; n <= MoveTrack::kRows; ++n)
    for (int t = 1; t <= MoveTrack::kColumns; ++t)
      if (want.cell(n, t) != got.cell(n, t))
        out += " night " + std::to_string(n) + " move " + std::to_string(t) + ": " + show(want.cell(n, t)) +
               " live, " + show(got.cell(n, t)) + " rebuilt;";
  return out;
}

RandomGame::RandomGame(unsigned seed)
    : mode(seed % 3 == 0 ? GameMode::Hidden : GameMode::Open), rng_(seed), seed_(seed) {
  hud_ += c().on<EnableCarriage>([this](const EnableCarriage& e) {
    carriageEnabled_ = e.enabled;
    carriageLocked_ = false;
  });
  hud_ += c().on<LockCarriage>([this](const LockCarriage& e) { carriageLocked_ = e.enabled; });
  hud_ += c().on<EnableAlley>([this](const EnableAlley& e) { alleyEnabled_ = e.enabled; });
}

void RandomGame::undo() {
  undoneSinceLastAction = true;
  c().undo();
}

void RandomGame::toggleCarriage() {
  if (onlyWhatTheAppOffers && (!carriageEnabled_ || carriageLocked_)) return;
  c().toggleCarriage();
}

void RandomGame::toggleAlley() {
  if (onlyWhatTheAppOffers && !alleyEnabled_) return;
  c().toggleAlley();
}

void RandomGame::rest() {
  if (!live.settle()) fail("the table never came to rest");
}

// Either rest, or leave moves running so the next action has to land them.
void RandomGame::letRun() {
  if (chance(0.25)) live.step(pick(0, 12));
  else rest();
}

void RandomGame::noteSave() {
  if (!live.quiet()) return;
  const std::string file = live.readFile(live.resumeFileName());
  if (file == lastFile_) return;
  lastFile_ = file;
  if (unrecordedChange_ || file.empty()) {
    unrecordedChange_ = false;
    return;
  }
  saves.push_back({file, snapshot(live), liveSheet.track()});
}

void RandomGame::checkInvariants() {
  if (!live.errors().empty()) fail("error reported: " + live.errors().front());
  if (c().carriageActive() && c().alleyActive()) fail("carriage and alley both in use");
  // Out of play no token can be deselected, so none may be chosen.
  if (!c().pieces().jack.inplay && (c().carriageActive() || c().alleyActive())) fail("a token chosen with Jack out of play");
  std::set<int> stoodOn;
  for (int i = 1; i <= 5; ++i)
    if (live->pieces().detective(i).spot) stoodOn.insert(live->pieces().detective(i).spot);
  std::set<int> blocked;
  for (int id = 1; id <= c().graph().detectiveCount(); ++id)
    if (c().blocked(id)) blocked.insert(id);
  if (stoodOn != blocked) fail("blocked crossings are not those detectives stand on");
  if (c().crimeCount() < 0 || c().carriageCount() < 0 || c().alleyCount() < 0) fail("a count below zero");
  if (c().mode() != mode) fail("the game's mode changed");
  if (mode == GameMode::Open && !c().searchedSpots().empty()) fail("a searched mark on the open board");
  if (live.quiet() && !c().pieces().jack.inplay && live.jack()->alpha != 0) fail("Jack shown out of play");
  const auto reread = GameHistory::fromJson(c().history().toJson(), 195, c().graph().detectiveCount());
  if (!reread.history) fail("the recorded game does not read back: " + reread.reason);
}

bool RandomGame::tryTaps(Side side, std::vector<int> candidates, int limit) {
  shuffle(candidates);
  if (static_cast<int>(candidates.size()) > limit) candidates.resize(static_cast<std::size_t>(limit));
  // The map takes no tap while a move is flashing or on its way.
  for (int i = 0; i < 200 && (live.flashPending() || c().moveInProgress()); ++i) live.step();
  for (int id : candidates)
    if (live.tap(side, id)) return true;
  return false;
}

bool RandomGame::jackMoves() {
  const int at = c().jackPosition();
  std::vector<int> candidates;
  for (int b = 1; b <= 195; ++b) {
    const auto& conn = c().graph().jack(b).connected;
    if (std::find(conn.begin(), conn.end(), at) != conn.end()) candidates.push_back(b);
  }
  for (int n : c().graph().jack(at).neighbors) candidates.push_back(n);
  return tryTaps(Side::Jack, candidates, 40);
}

void RandomGame::detectivesAct() {
  std::vector<int> out;
  for (int i = 1; i <= 5; ++i)
    if (!live->pieces().detective(i).inplay) out.push_back(i);
  const int crossings = c().graph().detectiveCount();
  if (!out.empty()) {
    const int i = out[static_cast<std::size_t>(pick(0, static_cast<int>(out.size()) - 1))];
    c().setActiveDetective(i);
    unrecordedChange_ = true;
    // Placements may go anywhere, also where another detective stands.
    int spot = pick(1, crossings);
    for (int j = 1; j <= 5; ++j)
      if (j != i && live->pieces().detective(j).spot && chance(0.1)) spot = live->pieces().detective(j).spot;
    if (!tryTaps(Side::Detective, {spot}, 1))
      fail("a placement of detective " + std::to_string(i) + " on " + std::to_string(spot) + " was refused (flash " +
           std::to_string(live.flashPending()) + ", moving " + std::to_string(c().moveInProgress()) + ", player " + sideName(c().currentPlayer()) + ", active " +
           std::to_string(c().activeDetective()) + ", inplay " + std::to_string(live->pieces().detective(i).inplay) + ", night " +
           std::to_string(c().night()) + ")");
    return;
  }
  if (endTurnEnabled() && chance(0.3)) {
    c().toggleCurrentPlayer();
    return;
  }
  std::vector<int> free;
  for (int i = 1; i <= 5; ++i)
    if (live->pieces().detective(i).moves < 3) free.push_back(i);
  if (free.empty()) {
    if (endTurnEnabled()) c().toggleCurrentPlayer();
    else fail("detectives cannot end their turn");
    return;
  }
  const int i = free[static_cast<std::size_t>(pick(0, static_cast<int>(free.size()) - 1))];
  if (c().activeDetective() != i) {
    c().setActiveDetective(i);
    unrecordedChange_ = true;
  }
  const auto& spot = c().graph().detective(live->pieces().detective(i).spot);
  if (chance(0.35)) {
    std::vector<int> around(spot.jacks.begin(), spot.jacks.end());
    const int arrests = live.count("toggleArrestOverlay");
    tryTaps(Side::Jack, around, 1);
    const bool asked = live.count("toggleArrestOverlay") > arrests;
    if (asked && mode == GameMode::Hidden) {
      // Asked at every search: mostly CLUE, now and then ARREST, which
      // ends the game only where Jack is.
      if (chance(0.25)) c().arrest();
      else c().clue();
      return;
    }
    if (asked && chance(0.3)) {
      rest();
      c().endGame();
    }
    return;
  }
  std::vector<int> candidates;
  for (int id = 1; id <= crossings; ++id) candidates.push_back(id);
  tryTaps(Side::Detective, candidates, 12);
}

void RandomGame::undoWholeNight() {
  rest();
  for (int i = 0; i < 400 && c().undoDepth() > 0; ++i) {
    undo();
    if (std::getenv("NT_TRACE")) std::printf("  undo: depth %zu move %d night %d\n", c().undoDepth(), c().moveCount(), c().night());
    live.step(pick(0, 3));
  }
  rest();
  if (c().undoDepth() != 0) fail("undo never emptied the stack");
  // The detectives' moves are what their last turn left (placements undone
  // keep 3); no rule reads them on Jack's turn.
  for (const auto& d : differences(nightStart_, snapshot(live), {.detectiveMoves = true}))
    fail("undoing the whole night: " + d);
}

void RandomGame::play() {
  c().setMode(mode);
  c().setupBoard();
  live.tapJack(pick(1, 195));
  rest();
  noteSave();
  for (int action = 0; action < 600 && failures.empty(); ++action) {
    checkInvariants();
    noteSave();
    if (onAction) onAction();
    // An offer stands until the next action, whatever that is.
    if (onlyWhatTheAppOffers) {
      offerStands_ = live.count("enableHideout") > hideoutOffers_;
      hideoutOffers_ = live.count("enableHideout");
    }
    if (std::getenv("NT_TRACE"))
      std::printf("action %d: night %d move %d %s jack moves %d inplay %d depth %zu events %zu d4 %d\n", action, c().night(),
                  c().moveCount(), sideName(c().currentPlayer()).c_str(), c().pieces().jack.moves,
                  c().pieces().jack.inplay, c().undoDepth(), live.events().size(), live->pieces().detective(4).moves);
    if (gameOver()) break;

    // An undo may come while a move is still flashing or on its way (not
    // while the wait overlay covers the board).
    if (!live.waitOverlayComing() && chance(0.04)) {
      undo();
      letRun();
      continue;
    }
    // Decisions below read the state after the last move: let it land, by
    // waiting for it or at once, as a replay step would.
    if (live.flashPending() || c().moveInProgress()) {
      if (chance(0.5)) c().finishRunningMoves();
      for (int i = 0; i < 400 && (live.flashPending() || c().moveInProgress()); ++i) live.step();
    }

    if (live.waitOverlayComing()) {
      // WAIT some times, then KILL; rarely End Game from the overlay instead.
      rest();
      if (chance(0.01)) {
        c().endGame();
        continue;
      }
      c().start(pick(1, 5));
      unrecordedChange_ = true;
      rest();
      nightStart_ = snapshot(live);
      nightStartKnown_ = true;
      continue;
    }
    if (nightStartKnown_ && chance(0.01)) {
      undoWholeNight();
      continue;
    }
    if (chance(0.002)) {
      c().endGame();
      continue;
    }

    if (c().currentPlayer() == Side::Detective) {
      detectivesAct();
      letRun();
      continue;
    }

    const JackPiece& jack = c().pieces().jack;
    if (!jack.inplay) {
      if (jack.moves == 0) {
        std::vector<int> all;
        for (int s = 1; s <= 195; ++s) all.push_back(s);
        if (!tryTaps(Side::Jack, all, 195)) fail("no crime could be placed");
      } else if (endTurnEnabled()) {
        c().toggleCurrentPlayer();
      } else {
        fail("Jack out of play can neither move nor end his turn");
      }
      letRun();
      continue;
    }

    if (onlyWhatTheAppOffers ? offerStands_ : live.count("enableHideout") > hideoutOffers_) {
      hideoutOffers_ = live.count("enableHideout");
      if (chance(0.6)) {
        rest();
        c().enterHideout();
        nightStartKnown_ = false;
        rest();
        continue;
      }
    }

    const bool mayMove = jack.moves == 0 || (c().carriageActive() && jack.moves < 2);
    if (mayMove) {
      if (jack.moves == 0 && c().carriageCount() > 0 && chance(0.12)) {
        toggleCarriage();
        unrecordedChange_ = true;
      } else if (jack.moves == 0 && c().alleyCount() > 0 && chance(0.1)) {
        toggleAlley();
        unrecordedChange_ = true;
      }
      if (!jackMoves()) {
        // Boxed in: take a token or an action back.
        if (c().alleyCount() > 0 && !c().alleyActive() && jack.moves == 0) {
          toggleAlley();
          unrecordedChange_ = true;
        } else {
          undo();
        }
      }
      letRun();
      continue;
    }
    // A token chosen after the turn's move: after an ordinary move the
    // carriage allows one more, after the crime it only blocks the end of
    // the turn until an undo takes the crime and the token back.
    if (chance(0.05)) {
      if (!c().carriageActive() && c().carriageCount() > 0) toggleCarriage();
      else if (!c().alleyActive() && c().alleyCount() > 0) toggleAlley();
      unrecordedChange_ = true;
      continue;
    }
    if (endTurnEnabled()) c().toggleCurrentPlayer();
    else undo();
    letRun();
  }
  rest();
  checkInvariants();
  noteSave();
  if (onAction) onAction();
  finished = gameOver();
  // A finished game is kept for its replay and is not offered for resuming
  // (also when it ended by the move track).
  if (finished && c().night() > 0) {
    if (!live.hasFile(live.historyFileName())) fail("a finished game left no history file");
    if (live.hasFile(live.resumeFileName())) fail("a finished game left its resume file");
  }
}

}  // namespace nt::game::testing
