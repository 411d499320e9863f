// The rules model against the real controller, over random games of the
// controller's property driver (open board, and Hidden Jack every third seed) (taps, tokens, searches, arrests, hideouts,
// undos, ends). Before each of the driver's actions the table is brought to
// rest and read through the controller's public getters and events as a
// GameState; that state must follow from the one before by the model's
// legal actions (the HUD's and overlays' choices a player makes between two
// actions of the driver: selecting a detective, a token, WAIT, the default
// answer of a question), so every tap the controller took is in the model's
// list and the model's state after it is the controller's. Then a sample
// of taps the model leaves out is tried on the table: each must be refused
// and change nothing. An undo is not a rule of the model: after one, the
// model starts again from the table's state.
//
// NT_MODEL_GAMES=N plays N games (a few dozen by default), NT_SEED=S starts
// the seeds elsewhere.
#include <algorithm>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "game/rules/rules.h"
#include "game/rules/table_state.h"
#include "game/rules/state_text.h"
#include "game/support/random_game.h"

namespace nt::game::testing {
namespace {

using rules::Action;
using rules::ActionKind;
using rules::GameState;
using rules::Phase;
using rules::Rules;
using rules::SpotToken;

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// What the controller tells only through its events: the questions it
// raised, and how the game ended.
class Watch {
 public:
  explicit Watch(Controller& c) {
    on_ += c.on<ToggleArrestOverlay>([this](const ToggleArrestOverlay& e) { arrestQuestions += e.enabled; });
    on_ += c.on<EnableHideout>([this](const EnableHideout& e) { hideoutOffers += e.enabled; });
    on_ += c.on<ToggleRound>([this](const ToggleRound& e) { round = e; });
  }
  int arrestQuestions = 0, hideoutOffers = 0;
  ToggleRound round;

 private:
  Connections on_;
};

// The table as a GameState, read as the computer players read it. `question`
// and `offer`: the controller raised the arrest question or the hideout
// offer since the last reading, and no action has come since.
GameState stateOf(GameRig& rig, const Watch& watch, bool question, bool offer) {
  const rules::Asked asked = rig.waitOverlayComing() ? rules::Asked::NightStart
                             : question              ? rules::Asked::SearchQuestion
                             : offer                 ? rules::Asked::HideoutOffer
                                                     : rules::Asked::Nothing;
  GameState s = rules::tableState(rig.controller(), true, asked);
  if (s.over()) s.outcome = {watch.round.winner, watch.round.how};
  return s;
}

// What a player does on the HUD or an overlay between two of the driver's
// taps, without a record of its own; and a search, which the driver may
// follow with ARREST at once.
bool betweenTaps(ActionKind k) {
  switch (k) {
    case ActionKind::Search:
    case ActionKind::Wait:
    case ActionKind::SelectDetective:
    case ActionKind::ToggleCarriage:
    case ActionKind::ToggleAlley:
    case ActionKind::KeepRunning:
    case ActionKind::AnswerClue: return true;
    default: return false;
  }
}

// Whether `to` follows from `from` by some choices between taps and at most
// one more legal action.
bool follows(const Rules& r, const GameState& from, const GameState& to) {
  std::vector<GameState> seen{from}, frontier{from};
  std::vector<Action> actions;
  for (int depth = 0; depth < 7 && !frontier.empty(); ++depth) {
    std::vector<GameState> next;
    for (const GameState& s : frontier) {
      if (s == to) return true;
      r.legalActions(s, actions);
      for (const Action& a : actions) {
        const GameState after = r.apply(s, a);
        if (after == to) return true;
        if (betweenTaps(a.kind) && std::find(seen.begin(), seen.end(), after) == seen.end()) {
          seen.push_back(after);
          next.push_back(after);
        }
      }
    }
    frontier = std::move(next);
  }
  return false;
}

struct Tally {
  int steps = 0, refusalsTried = 0, undos = 0;
};

void playAgainstModel(unsigned seed, const Rules& r, Tally& tally, std::vector<std::string>& failures) {
  RandomGame game(seed);
  game.onlyWhatTheAppOffers = true;
  Watch watch(game.live.controller());
  std::mt19937 rng(seed * 31u + 7u);
  GameState before = r.newGame(game.mode == GameMode::Hidden ? rules::Mode::HiddenJack : rules::Mode::OpenBoard);
  int questionsSeen = 0, offersSeen = 0;
  std::vector<Action> legal;

  auto read = [&] {
    // Hidden Jack's driver answers every question at once; the open board's may stand.
    const bool question = watch.arrestQuestions > questionsSeen && game.mode == GameMode::Open;
    const bool offer = watch.hideoutOffers > offersSeen;
    questionsSeen = watch.arrestQuestions;
    offersSeen = watch.hideoutOffers;
    return stateOf(game.live, watch, question, offer);
  };
  auto fail = [&](const std::string& what) {
    failures.push_back("seed " + std::to_string(seed) + " step " + std::to_string(tally.steps) + ": " + what);
  };

  // A tap the model leaves out: refused by the table, and nothing changes.
  auto tryRefused = [&](Side side, int id, const GameState& now) {
    ++tally.refusalsTried;
    const bool accepted = game.live.tap(side, id);
    game.live.controller().finishRunningMoves();
    game.live.settle();
    const GameState after = read();
    if (accepted || after != now)
      fail(sideName(side) + " tap on " + std::to_string(id) + " is not in the model's list, but the table " +
           (accepted ? "took it" : "changed: " + rules::testing::stateDifferences(now, after)) +
           "\n  state: " + rules::testing::stateText(now));
  };

  // A tap the model lists, now and then: taken by the table, to the state
  // the model gives. The driver plays on from there.
  auto tryListed = [&](const GameState& now) {
    std::vector<Action> taps;
    for (const Action& a : legal)
      if (a.kind == ActionKind::MoveJack || a.kind == ActionKind::PlaceCrime || a.kind == ActionKind::MoveDetective ||
          a.kind == ActionKind::PlaceDetective || (a.kind == ActionKind::Search && game.mode == GameMode::Open))
        taps.push_back(a);
    if (taps.empty()) return;
    const Action a = taps[std::uniform_int_distribution<std::size_t>(0, taps.size() - 1)(rng)];
    const bool onCrossing = a.kind == ActionKind::MoveDetective || a.kind == ActionKind::PlaceDetective;
    const bool accepted = game.live.tap(onCrossing ? Side::Detective : Side::Jack, a.target);
    game.live.controller().finishRunningMoves();
    game.live.settle();
    const GameState after = read();
    const GameState want = r.apply(now, a);
    if (accepted != (a.kind != ActionKind::Search) || after != want)
      fail(rules::describe(a) + " is in the model's list, but the table " +
           (accepted != (a.kind != ActionKind::Search) ? std::string("refused it")
                                                       : "differs: " + rules::testing::stateDifferences(want, after)) +
           "\n  state: " + rules::testing::stateText(now));
    before = after;
  };

  auto refusedSample = [&](const GameState& now) {
    r.legalActions(now, legal);
    auto listed = [&](ActionKind kind, int target) {
      return std::find(legal.begin(), legal.end(), Action{kind, static_cast<std::uint8_t>(target)}) != legal.end();
    };
    const int jackSpots = r.graph().jackCount(), crossings = r.graph().detectiveCount();
    // Taps near the piece are the ones a rule is likeliest to get wrong
    // (a blockade, the carriage's way back, an alley, a step too many);
    // one more anywhere on the board.
    std::vector<int> near;
    auto pickOne = [&](std::vector<int>& from) {
      const int v = from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
      return v;
    };
    if (now.phase == Phase::JackTurn) {
      if (now.jackPosition) {
        for (int b = 1; b <= jackSpots; ++b) {
          const auto& conn = r.graph().jack(b).connected;
          if (std::find(conn.begin(), conn.end(), now.jackPosition) != conn.end()) near.push_back(b);
        }
        for (int n : r.graph().jack(now.jackPosition).neighbors) near.push_back(n);
        near.push_back(now.jackPosition);
      }
      if (now.carriageActive) near.push_back(now.carriageActive);
      std::vector<int> tries;
      for (int k = 0; k < 3 && !near.empty(); ++k) tries.push_back(pickOne(near));
      if (now.carriageActive) tries.push_back(now.carriageActive);
      tries.push_back(std::uniform_int_distribution<>(1, jackSpots)(rng));
      for (int b : tries)
        if (failures.empty() && !listed(ActionKind::MoveJack, b) && !listed(ActionKind::PlaceCrime, b))
          tryRefused(Side::Jack, b, now);
    } else if (now.phase == Phase::DetectivesTurn && now.activeDetective) {
      const auto& d = now.detective(now.activeDetective);
      if (d.spot) r.routes().detectiveWithin(d.spot, 3).forEach([&](int c) { near.push_back(c); });
      std::vector<int> tries;
      for (int k = 0; k < 3 && !near.empty(); ++k) tries.push_back(pickOne(near));
      tries.push_back(std::uniform_int_distribution<>(1, crossings)(rng));
      for (int c : tries)
        if (failures.empty() && !listed(ActionKind::MoveDetective, c) && !listed(ActionKind::PlaceDetective, c))
          tryRefused(Side::Detective, c, now);
      // A search the model does not list (finding nothing, or out of reach).
      std::vector<int> searches;
      if (d.spot)
        for (int j : r.graph().detective(d.spot).jacks) searches.push_back(j);
      if (!searches.empty()) searches = {pickOne(searches)};
      searches.push_back(std::uniform_int_distribution<>(1, jackSpots)(rng));
      for (int j : searches)
        if (failures.empty() && !listed(ActionKind::Search, j)) tryRefused(Side::Jack, j, now);
    }
  };

  game.onAction = [&] {
    if (!failures.empty()) return;
    game.live.controller().finishRunningMoves();
    game.live.settle();
    const GameState now = read();
    ++tally.steps;
    if (game.undoneSinceLastAction) {
      game.undoneSinceLastAction = false;
      ++tally.undos;
    } else if (!follows(r, before, now)) {
      fail("the table's state does not follow from the last by the model's actions\n  before: " +
           rules::testing::stateText(before) + "\n  table:  " + rules::testing::stateText(now));
      return;
    }
    before = now;
    if (now.phase == Phase::JackTurn || now.phase == Phase::DetectivesTurn) {
      refusedSample(now);
      if (failures.empty() && std::uniform_real_distribution<>(0, 1)(rng) < 0.2) tryListed(now);
    }
  };
  game.play();
  for (const auto& f : game.failures) failures.push_back(f);
}

TEST(RulesModel, AgreesWithTheControllerOverRandomGames) {
  const auto board = realBoard();
  BoardGraph graph(board);
  Rules r(graph);
  ASSERT_TRUE(r.fits());
  const int games = envInt("NT_MODEL_GAMES", 60);
  const unsigned firstSeed = static_cast<unsigned>(envInt("NT_SEED", 1));
  Tally tally;
  for (int g = 0; g < games; ++g) {
    std::vector<std::string> failures;
    playAgainstModel(firstSeed + static_cast<unsigned>(g), r, tally, failures);
    for (const auto& f : failures) ADD_FAILURE() << f;
    if (!failures.empty()) break;
  }
  RecordProperty("steps", tally.steps);
  RecordProperty("refusals_tried", tally.refusalsTried);
  EXPECT_GT(tally.refusalsTried, 0);
}

}  // namespace
}  // namespace nt::game::testing
