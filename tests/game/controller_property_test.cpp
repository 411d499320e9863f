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
#include "game/support/random_game.h"
#include "game/support/scripted_game.h"

namespace nt::game::testing {
namespace {

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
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
