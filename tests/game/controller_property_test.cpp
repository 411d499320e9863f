// Random games of legal taps and random undos through the real controller,
// on the open board and in Hidden Jack (every third seed).
// At every action: nothing throws and the invariants hold; undoing a whole
// night gives its start back; a resume from an autosave reaches the state
// the live game had at that save; a finished game replayed from its history
// file ends as the live game ended.
//
// NT_GAMES=N plays N games (a few hundred by default), NT_SEED=S starts the
// seeds elsewhere, NT_RESUMES=K checks K autosaves per game.
#include <algorithm>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "game/move_track.h"
#include "game/support/game_rig.h"
#include "game/support/game_snapshot.h"
#include "game/support/scripted_game.h"

namespace nt::game::testing {
namespace {

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// A sheet kept as the board's sheet keeps it: each of the controller's
// updateMoveTrack events written into it, and a recorded game written all at
// once where the controller hands one over (resume, replay).
class SheetRecorder {
 public:
  explicit SheetRecorder(Controller& controller) : sheets_(std::make_shared<Sheets>()) {
    // The listeners share what they write, so the recorder may be moved.
    listening_ += controller.on<UpdateMoveTrack>([sheets = sheets_](const UpdateMoveTrack& e) {
      sheets->track.write(TrackWrite{e.spot, e.turn, e.night, e.token});
    });
    auto fromFile = [sheets = sheets_](const GameHistory& h) {
      for (const auto& w : moveTrackOf(h)) sheets->track.write(w);
      // The file's sheet at the moment it is handed over, before anything plays.
      sheets->fromFileOnly = sheets->track;
    };
    listening_ += controller.on<ResumeGame>([fromFile](const ResumeGame& e) { fromFile(e.history); });
    listening_ += controller.on<PreloadReplay>([fromFile](const PreloadReplay& e) { fromFile(e.history); });
  }
  const MoveTrack& track() const { return sheets_->track; }
  const std::optional<MoveTrack>& fromFileOnly() const { return sheets_->fromFileOnly; }

 private:
  struct Sheets {
    MoveTrack track;
    std::optional<MoveTrack> fromFileOnly;
  };
  std::shared_ptr<Sheets> sheets_;
  Connections listening_;
};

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

struct SavedPoint {
  std::string file;
  GameSnapshot state;
  MoveTrack sheet;  // the live sheet when the file was written
};

class RandomGame {
 public:
  explicit RandomGame(unsigned seed)
      : mode(seed % 3 == 0 ? GameMode::Hidden : GameMode::Open), rng_(seed), seed_(seed) {}

  void play();

  GameMode mode;
  GameRig live;
  SheetRecorder liveSheet{live.controller()};
  std::vector<SavedPoint> saves;
  bool finished = false;
  std::vector<std::string> failures;

 private:
  bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
  int pick(int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng_); }
  template <class T>
  void shuffle(std::vector<T>& v) { std::shuffle(v.begin(), v.end(), rng_); }

  Controller& c() { return live.controller(); }
  bool endTurnEnabled() const {
    auto last = live.last("toggleEndTurn");
    return !last.is_null() && last["enabled"].get<bool>();
  }
  bool gameOver() const { return live.count("enableOverlay") > 0; }

  void fail(const std::string& what) { failures.push_back("seed " + std::to_string(seed_) + ": " + what); }
  void rest();
  void letRun();
  void noteSave();
  void checkInvariants();
  bool jackMoves();
  bool tryTaps(Side side, std::vector<int> candidates, int limit);
  void detectivesAct();
  void undoWholeNight();

  std::mt19937 rng_;
  unsigned seed_;
  std::string lastFile_;
  bool unrecordedChange_ = false;
  GameSnapshot nightStart_;
  bool nightStartKnown_ = false;
  int hideoutOffers_ = 0;
};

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
  if (!c().jackMarker()->inplay && (c().carriageActive() || c().alleyActive())) fail("a token chosen with Jack out of play");
  std::set<int> stoodOn;
  for (int i = 1; i <= 5; ++i)
    if (live.detective(i)->spot) stoodOn.insert(live.detective(i)->spot);
  std::set<int> blocked;
  for (int id = 1; id <= c().graph().detectiveCount(); ++id)
    if (c().graph().detective(id).blocked) blocked.insert(id);
  if (stoodOn != blocked) fail("blocked crossings are not those detectives stand on");
  if (c().crimeCount() < 0 || c().carriageCount() < 0 || c().alleyCount() < 0) fail("a count below zero");
  if (c().mode() != mode) fail("the game's mode changed");
  if (mode == GameMode::Open && !c().searchedSpots().empty()) fail("a searched mark on the open board");
  if (live.quiet() && !c().jackMarker()->inplay && c().jackMarker()->alpha != 0) fail("Jack shown out of play");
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
    if (!live.detective(i)->inplay) out.push_back(i);
  const int crossings = c().graph().detectiveCount();
  if (!out.empty()) {
    const int i = out[static_cast<std::size_t>(pick(0, static_cast<int>(out.size()) - 1))];
    c().setActiveDetective(i);
    unrecordedChange_ = true;
    // Placements may go anywhere, also where another detective stands.
    int spot = pick(1, crossings);
    for (int j = 1; j <= 5; ++j)
      if (j != i && live.detective(j)->spot && chance(0.1)) spot = live.detective(j)->spot;
    if (!tryTaps(Side::Detective, {spot}, 1))
      fail("a placement of detective " + std::to_string(i) + " on " + std::to_string(spot) + " was refused (flash " +
           std::to_string(live.flashPending()) + ", moving " + std::to_string(c().moveInProgress()) + ", player " + sideName(c().currentPlayer()) + ", active " +
           std::to_string(c().activeDetective()) + ", inplay " + std::to_string(live.detective(i)->inplay) + ", night " +
           std::to_string(c().night()) + ")");
    return;
  }
  if (endTurnEnabled() && chance(0.3)) {
    c().toggleCurrentPlayer();
    return;
  }
  std::vector<int> free;
  for (int i = 1; i <= 5; ++i)
    if (live.detective(i)->moves < 3) free.push_back(i);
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
  const auto& spot = c().graph().detective(live.detective(i)->spot);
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
    c().undo();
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
    if (std::getenv("NT_TRACE"))
      std::printf("action %d: night %d move %d %s jack moves %d inplay %d depth %zu events %zu d4 %d\n", action, c().night(),
                  c().moveCount(), sideName(c().currentPlayer()).c_str(), c().jackMarker()->moves,
                  c().jackMarker()->inplay, c().undoDepth(), live.events().size(), live.detective(4)->moves);
    if (gameOver()) break;

    // An undo may come while a move is still flashing or on its way (not
    // while the wait overlay covers the board).
    if (!live.waitOverlayComing() && chance(0.04)) {
      c().undo();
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

    const MarkerPtr& jack = c().jackMarker();
    if (!jack->inplay) {
      if (jack->moves == 0) {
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

    if (live.count("enableHideout") > hideoutOffers_) {
      hideoutOffers_ = live.count("enableHideout");
      if (chance(0.6)) {
        rest();
        c().enterHideout();
        nightStartKnown_ = false;
        rest();
        continue;
      }
    }

    const bool mayMove = jack->moves == 0 || (c().carriageActive() && jack->moves < 2);
    if (mayMove) {
      if (jack->moves == 0 && c().carriageCount() > 0 && chance(0.12)) {
        c().toggleCarriage();
        unrecordedChange_ = true;
      } else if (jack->moves == 0 && c().alleyCount() > 0 && chance(0.1)) {
        c().toggleAlley();
        unrecordedChange_ = true;
      }
      if (!jackMoves()) {
        // Boxed in: take a token or an action back.
        if (c().alleyCount() > 0 && !c().alleyActive() && jack->moves == 0) {
          c().toggleAlley();
          unrecordedChange_ = true;
        } else {
          c().undo();
        }
      }
      letRun();
      continue;
    }
    // A token chosen after the turn's move: after an ordinary move the
    // carriage allows one more, after the crime it only blocks the end of
    // the turn until an undo takes the crime and the token back.
    if (chance(0.05)) {
      if (!c().carriageActive() && c().carriageCount() > 0) c().toggleCarriage();
      else if (!c().alleyActive() && c().alleyCount() > 0) c().toggleAlley();
      unrecordedChange_ = true;
      continue;
    }
    if (endTurnEnabled()) c().toggleCurrentPlayer();
    else c().undo();
    letRun();
  }
  rest();
  checkInvariants();
  noteSave();
  finished = gameOver();
  // A finished game is kept for its replay and is not offered for resuming
  // (also when it ended by the move track).
  if (finished && c().night() > 0) {
    if (!live.hasFile(live.historyFileName())) fail("a finished game left no history file");
    if (live.hasFile(live.resumeFileName())) fail("a finished game left its resume file");
  }
}

// The detectives who found a clue in the detectives' turn whose moves the
// state shows (the current one, or the last before Jack's turn or the
// move-20 end): a replayed clue places its token only, without the search's
// steps.
std::set<int> clueFinders(const GameHistory& h, const GameSnapshot& s) {
  std::set<int> out;
  // Hidden Jack's clue is an answer, replayed with its steps.
  if (s.night < 1 || s.night > kNights || h.setup().mode == GameMode::Hidden) return out;
  auto detectivesActed = [](const HistoryRecord& r) {
    return r.action.currentPlayer == "detective" && (r.kind == RecordKind::SpotTap || r.kind == RecordKind::PlaceClue);
  };
  for (int sl = slotOfMoveCount(s.moveCount); sl >= 1; --sl) {
    const auto& list = h.slot(s.night, sl);
    if (std::none_of(list.begin(), list.end(), detectivesActed)) continue;
    for (const auto& r : list)
      if (r.kind == RecordKind::PlaceClue) out.insert(r.action.activeDetective);
    break;
  }
  return out;
}

// A token chosen and not used is not recorded (the tap that uses it
// records it): true when the live state has a token selected that the
// night's last record, a tap of Jack's, does not show.
bool tokenChoiceUnrecorded(const GameHistory& h, const GameSnapshot& s) {
  if (!s.carriageActive && !s.alleyActive) return false;
  if (s.night < 1 || s.night > kNights) return true;
  const HistoryRecord* last = nullptr;
  for (int sl = 1; sl <= slotOfMoveCount(s.moveCount); ++sl)
    for (const auto& r : h.slot(s.night, sl)) last = &r;
  if (!last || last->kind != RecordKind::SpotTap || last->action.currentPlayer != "jack") return true;
  return last->action.carriageTokenInplay != s.carriageActive || last->action.alleyTokenInplay != s.alleyActive;
}

bool detectivesEndedATurn(const GameHistory& h, int night) {
  if (night < 1 || night > kNights) return false;
  for (int sl = 1; sl <= kSlots; ++sl)
    for (const auto& r : h.slot(night, sl))
      if (r.kind == RecordKind::ToggleCurrentPlayer && r.action.currentPlayer == "detective") return true;
  return false;
}

std::size_t cluesOfNight(const GameHistory& h, int night) {
  std::size_t n = 0;
  // Hidden Jack's replayed clues have their undo entries.
  if (night < 1 || night > kNights || h.setup().mode == GameMode::Hidden) return n;
  for (int sl = 1; sl <= kSlots; ++sl)
    for (const auto& r : h.slot(night, sl)) n += r.kind == RecordKind::PlaceClue;
  return n;
}

// Plays the saved file back in a fresh table the way the game board does.
// `tapAfterFrames`: a tap on the busy indicator that many frames into the
// catch-up finishes it at once (none: it runs its course).
GameSnapshot resumed(const SavedPoint& save, std::vector<std::string>& problems,
                     std::optional<int> tapAfterFrames = std::nullopt, int* tapsTaken = nullptr) {
  GameRig rig;
  SheetRecorder sheet(rig.controller());
  rig.writeFile(rig.resumeFileName(), save.file);
  rig->resumeGame();
  rig->setupBoard();
  if (tapAfterFrames) {
    for (int i = 0; i < *tapAfterFrames && rig->resuming(); ++i) rig.step();
    if (rig->resuming() && rig.runtime().busy().takesTaps()) {
      rig.runtime().input().tap(10, 10);
      if (tapsTaken) ++*tapsTaken;
      if (rig->resuming()) problems.push_back("a tap on the catch-up did not finish it");
      if (rig.runtime().busy().shown()) problems.push_back("the busy indicator stays after the tap");
    }
  }
  if (!rig.settle()) problems.push_back("resume never came to rest");
  if (sheet.track() != save.sheet)
    problems.push_back("the resumed sheet is not the live one:" + trackDifferences(save.sheet, sheet.track()));
  if (rig->resuming()) problems.push_back("still resuming");
  if (!rig.errors().empty()) problems.push_back("error reported: " + rig.errors().front());
  if (!rig->loadProblem().empty()) problems.push_back("load problem: " + rig->loadProblem());
  const GameSnapshot caughtUp = snapshot(rig);

  // Every record of the resumed night has an undo entry, or is a replayed
  // clue that goes with the entry before it: undoing every entry leaves the
  // night without records, and the resume file follows each undo.
  const int night = rig->night();
  const bool hadEntries = rig->undoDepth() > 0;
  for (int i = 0; i < 400 && rig->undoDepth() > 0; ++i) {
    rig->undo();
    rig.step(i % 3);
  }
  rig.settle();
  if (hadEntries && night >= 1 && night <= kNights && rig->history().nightHasRecords(night))
    problems.push_back("undoing the resumed night to its start left records of it");
  if (hadEntries && nlohmann::json::parse(rig.readFile(rig.resumeFileName()), nullptr, false) != rig->history().toJson())
    problems.push_back("the resume file does not follow the undos after a resume");
  return caughtUp;
}

// Names the parts of the live state that a resume does not rebuild.
Allowances resumeAllowances(const SavedPoint& save) {
  Allowances allow;
  const GameSnapshot& s = save.state;
  // The selected detective is the HUD's choice, kept by no record: an undo
  // leaves it where it was, a resume takes it from the last record played.
  allow.activeDetective = true;
  // A replayed clue places its token only: the search's steps are not
  // repeated, so the detective who found it has fewer moves.
  auto h = GameHistory::fromJson(nlohmann::json::parse(save.file), 195, 1000).history;
  if (h && s.night >= 1 && s.night <= kNights) {
    allow.tokenSelection = tokenChoiceUnrecorded(*h, s);
    allow.movesOf = clueFinders(*h, s);
    // On Jack's turn before the detectives' first turn of the night ends,
    // their moves are what an earlier night left, which is not played again
    // (and no rule reads them before their next turn resets them).
    if (s.currentPlayer == Side::Jack && !detectivesEndedATurn(*h, s.night)) allow.detectiveMoves = true;
    allow.undoDepth = false;
    allow.entrylessClues = cluesOfNight(*h, s.night);
    // The starting move count chosen by WAIT and KILL is kept by the
    // night's records only: a night whose records are all taken back asks
    // for it again, with the wait overlay (checked in nightWithoutRecords).
    if (!h->nightHasRecords(s.night)) allow.moveCountAndOverlay = true;
  }
  return allow;
}

// A resumed night that holds no record has nothing to catch up: it starts
// as a live night does, at the wait overlay with the move count of a night
// start, and the game is live at once.
void nightWithoutRecords(const SavedPoint& save, const GameSnapshot& got, std::vector<std::string>& problems) {
  auto h = GameHistory::fromJson(nlohmann::json::parse(save.file), 195, 1000).history;
  const int n = save.state.night;
  if (!h || n < 1 || n > kNights || h->nightHasRecords(n)) return;
  if (!got.waitOverlay) problems.push_back("a night without records resumed without the wait overlay");
  if (got.moveCount != 5) problems.push_back("a night without records resumed at move " + std::to_string(got.moveCount));
  if (got.jack.inplay || got.jack.alpha != 0) problems.push_back("a night without records resumed with Jack shown");
}

GameSnapshot replayed(const std::string& historyFile, const MoveTrack& liveSheet, unsigned seed,
                      std::vector<std::string>& problems) {
  GameRig rig;
  SheetRecorder sheet(rig.controller());
  rig.writeFile(rig.historyFileName(), historyFile);
  rig->loadReplay();
  rig->setupBoard();
  rig.settle();
  // The replay opens on the finished game's sheet, as the game-over view showed it.
  if (!sheet.fromFileOnly()) problems.push_back("the replay handed over no recorded game");
  else if (*sheet.fromFileOnly() != liveSheet)
    problems.push_back("the replay's sheet is not the finished game's:" + trackDifferences(liveSheet, *sheet.fromFileOnly()));
  std::mt19937 rng(seed);
  const bool automatic = seed % 2 == 0;
  for (int i = 0; i < 5000 && rig.count("enableOverlay") == 0; ++i) {
    if (automatic) {
      rig->autoReplay(true);
      if (!rig.settle()) problems.push_back("automatic replay never came to rest");
    } else {
      // Forward steps, now and then a few back, each step without waiting
      // for the previous move to finish.
      if (std::uniform_int_distribution<>(0, 9)(rng) == 0) {
        rig->rewind();
      } else {
        rig->replay();
      }
      rig.step(std::uniform_int_distribution<>(1, 60)(rng));
    }
  }
  rig.settle();
  if (rig.count("enableOverlay") == 0) problems.push_back("the replay never reached the end of the game");
  if (!rig.errors().empty()) problems.push_back("error reported: " + rig.errors().front());
  if (rig.hasFile(rig.resumeFileName())) problems.push_back("watching the replay wrote a resume file");
  return snapshot(rig);
}

TEST(ControllerProperty, RandomGamesResumeAndReplayAsPlayed) {
  const int games = envInt("NT_GAMES", 200);
  const unsigned firstSeed = static_cast<unsigned>(envInt("NT_SEED", 1));
  const int resumesPerGame = envInt("NT_RESUMES", 2);
  int finishedGames = 0, resumesChecked = 0, catchUpsFinishedByTap = 0, hiddenFinished = 0, hiddenAnswers = 0;
  for (int g = 0; g < games; ++g) {
    const unsigned seed = firstSeed + static_cast<unsigned>(g);
    RandomGame game(seed);
    game.play();
    for (const auto& f : game.failures) ADD_FAILURE() << f;
    if (!game.failures.empty()) break;

    std::mt19937 pickSave(seed * 7919u);
    for (int k = 0; k < resumesPerGame && !game.saves.empty(); ++k) {
      const auto& save = game.saves[std::uniform_int_distribution<std::size_t>(0, game.saves.size() - 1)(pickSave)];
      std::vector<std::string> problems;
      // Every other resume is finished early by a tap at some moment of its catch-up.
      std::optional<int> tapAfter;
      if (k % 2 == 1) tapAfter = std::uniform_int_distribution<int>(0, 600)(pickSave);
      const GameSnapshot got = resumed(save, problems, tapAfter, &catchUpsFinishedByTap);
      for (const auto& d : differences(save.state, got, resumeAllowances(save))) problems.push_back(d);
      nightWithoutRecords(save, got, problems);
      for (const auto& p : problems) ADD_FAILURE() << "seed " << seed << " resume: " << p;
      ++resumesChecked;
    }

    if (game.mode == GameMode::Hidden)
      hiddenAnswers += countRecords(game.live->history(), RecordKind::MarkSearched) +
                       countRecords(game.live->history(), RecordKind::FailedArrest);
    if (game.finished && game.live.hasFile(game.live.historyFileName())) {
      ++finishedGames;
      hiddenFinished += game.mode == GameMode::Hidden;
      std::vector<std::string> problems;
      const GameSnapshot end = snapshot(game.live);
      const GameSnapshot got = replayed(game.live.readFile(game.live.historyFileName()), game.liveSheet.track(), seed, problems);
      Allowances allow;
      allow.waitOverlay = true;  // the replay board never asks for the wait overlay
      // Replayed clues do not repeat their searches' steps.
      auto h = GameHistory::fromJson(nlohmann::json::parse(game.live.readFile(game.live.historyFileName())), 195, 1000).history;
      if (h) {
        allow.tokenSelection = tokenChoiceUnrecorded(*h, end);
        allow.movesOf = clueFinders(*h, end);
        allow.undoDepth = false;
        allow.entrylessClues = cluesOfNight(*h, end.night);
      }
      for (const auto& d : differences(end, got, allow)) problems.push_back(d);
      for (const auto& p : problems) ADD_FAILURE() << "seed " << seed << " replay: " << p;
      if (!problems.empty() && std::getenv("NT_DUMP")) {
        const auto j = nlohmann::json::parse(game.live.readFile(game.live.historyFileName()));
        for (int s = 1; s <= 20; ++s)
          if (!j[end.night - 1][s - 1].empty()) std::printf("slot %d: %s\n", s, j[end.night - 1][s - 1].dump().c_str());
      }
    }
    if (::testing::Test::HasFailure()) break;
  }
  RecordProperty("finished_games", finishedGames);
  RecordProperty("resumes_checked", resumesChecked);
  RecordProperty("catch_ups_finished_by_tap", catchUpsFinishedByTap);
  EXPECT_GT(finishedGames, 0);
  EXPECT_GT(resumesChecked, 0);
  EXPECT_GT(catchUpsFinishedByTap, 0) << "no catch-up was finished early";
  // The Hidden Jack games reached their own answers and their end.
  EXPECT_GT(hiddenFinished, 0);
  EXPECT_GT(hiddenAnswers, 0);
}

}  // namespace
}  // namespace nt::game::testing
