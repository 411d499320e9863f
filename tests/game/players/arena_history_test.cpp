// A game of computer players is recorded as the controller records it: the
// same actions played on the real controller (taps, tokens, questions,
// turns, the hideout) leave the same recorded game, and the app's replay of
// the recorded file reaches the same end, with the pieces where the game
// left them.
#include <gtest/gtest.h>

#include "game/players/match.h"
#include "game/players/players_test_support.h"
#include "game/rules/table_actions.h"
#include "game/support/game_rig.h"

namespace nt::game::testing {
namespace {

using players::Level;
using rules::ActionKind;

// The actions played on the table as a player would play them; the
// overlays' choices are the operations they call (the count comes with KILL).
void playOnTable(GameRig& rig, const rules::Rules& r, const std::vector<rules::Action>& actions) {
  Controller& c = rig.controller();
  rules::GameState s = r.newGame(rules::Mode::HiddenJack);
  rules::TableHands hands;
  hands.tap = [&rig](Side side, int spot) { return rig.tap(side, spot); };
  hands.choose = [&c, &s](ActionKind answer) {
    switch (answer) {
      case ActionKind::Kill: c.start(s.moveCount); break;
      case ActionKind::EnterHideout: c.enterHideout(); break;
      case ActionKind::AnswerClue: c.clue(); break;
      case ActionKind::AnswerArrest: c.arrest(); break;
      default: break;  // WAIT and Keep Running only change the overlay
    }
    return true;
  };
  for (const rules::Action& a : actions) {
    if (a.kind == ActionKind::ChooseHideout) {
      c.setMode(GameMode::Hidden);
      c.setupBoard();
    }
    rules::playOnTable(c, a, hands);
    ASSERT_TRUE(rig.settle());
    s = r.apply(s, a);
  }
}

struct Ends {
  explicit Ends(GameRig& rig) {
    on += rig->on<ToggleRound>([this](const ToggleRound& e) {
      if (e.how != RoundEnd::Hideout) seen.push_back({e.winner, e.how});
    });
  }
  std::vector<rules::Outcome> seen;
  Connections on;
};

TEST(ArenaHistory, IsTheControllersOwnRecordAndItsReplayEndsAsTheGameDid) {
  const rules::Rules& r = realRules();
  struct Pairing {
    Level jack, detectives;
    std::uint64_t seed;
  };
  // Arrests, a night or more home, and Jack's escape among them.
  const Pairing pairings[] = {{Level::Greedy, Level::Greedy, 3}, {Level::Strong, Level::Greedy, 5},
                              {Level::Greedy, Level::Random, 2}, {Level::Random, Level::Greedy, 4},
                              {Level::Strong, Level::Strong, 8}};
  std::vector<RoundEnd> endings;
  for (const Pairing& p : pairings) {
    SCOPED_TRACE(std::string(players::levelName(p.jack)) + " Jack, " + std::string(players::levelName(p.detectives)) +
                 " detectives, seed " + std::to_string(p.seed));
    auto jack = players::makeJack(p.jack, r);
    auto detectives = players::makeDetectives(p.detectives, r);
    const auto game = players::playMatch(r, *jack, *detectives, p.seed, {60, 0});
    ASSERT_EQ(game.problem, "");
    endings.push_back(game.outcome.how);

    GameRig live;
    Ends liveEnds(live);
    ASSERT_NO_FATAL_FAILURE(playOnTable(live, r, game.played));
    EXPECT_EQ(live->history(), game.history) << "live:\n"
                                             << live->history().toJson().dump() << "\nrecorded:\n"
                                             << game.history.toJson().dump();
    EXPECT_EQ(liveEnds.seen, std::vector<rules::Outcome>{game.outcome});

    GameRig board;
    Ends replayEnds(board);
    board.writeFile(board.historyFileName(), game.history.toJson().dump());
    board->loadReplay();
    board->setupBoard();
    ASSERT_TRUE(board.settle());
    ASSERT_EQ(board->loadProblem(), "");
    // Watch Replay's forward button, pressed until the game is over.
    for (int step = 0; step < 5000 && !board->gameOver(); ++step) {
      board->replay();
      ASSERT_TRUE(board.settle());
    }
    EXPECT_EQ(replayEnds.seen, std::vector<rules::Outcome>{game.outcome});
    for (int i = 1; i <= rules::kDetectives; ++i)
      EXPECT_EQ(board->pieces().detective(i).spot, game.end.detective(i).spot) << "detective " << i;
    EXPECT_EQ(board->jackPosition(), game.end.jackPosition);
  }
  EXPECT_NE(std::find(endings.begin(), endings.end(), RoundEnd::Escaped), endings.end()) << "no escape among the games";
  EXPECT_NE(std::find(endings.begin(), endings.end(), RoundEnd::Arrested), endings.end()) << "no arrest among the games";
}

}  // namespace
}  // namespace nt::game::testing
