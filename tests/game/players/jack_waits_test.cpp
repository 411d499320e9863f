// Computer Jack's WAIT or KILL at a night's start: a WAIT buys a move more
// for the night, so he takes it where the way home from a crime he would
// choose leaves him little room, and KILLs where home is near every part of
// the board; his choice follows from the table and the seed alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/players/board_tables.h"
#include "game/players/player.h"
#include "game/players/players_test_support.h"

namespace nt::game::testing {
namespace {

using players::Level;
using rules::Action;
using rules::ActionKind;

// The hideouts from the nearest to the rest of the board to the farthest.
std::vector<int> hideoutsByRemoteness(const rules::Rules& r) {
  const players::BoardTables tables(r.routes());
  std::vector<std::pair<int, int>> bySum;
  for (int a = 1; a <= tables.jackSpots(); ++a) {
    int sum = 0;
    for (int b = 1; b <= tables.jackSpots(); ++b) sum += tables.jackMoves(a, b);
    bySum.emplace_back(sum, a);
  }
  std::sort(bySum.begin(), bySum.end());
  std::vector<int> out;
  for (const auto& [sum, a] : bySum) out.push_back(a);
  return out;
}

// The WAITs Jack takes at the first night's start with this hideout.
int waitsAtFirstNight(Level level, int hideout, std::uint64_t seed) {
  const rules::Rules& r = realRules();
  auto jack = players::makeJack(level, r);
  rules::GameState s = r.apply(r.newGame(rules::Mode::HiddenJack), Action{ActionKind::ChooseHideout,
                                                                          static_cast<std::uint8_t>(hideout)});
  knowledge::PublicView view;
  int waits = 0;
  for (int k = 0; k < 8; ++k) {
    const Action a = jack->decide(s, view, {seed + static_cast<std::uint64_t>(k), {1000, 0}});
    EXPECT_TRUE(r.isLegal(s, a)) << rules::describe(a);
    if (a.kind != ActionKind::Wait) {
      EXPECT_EQ(a.kind, ActionKind::Kill);
      return waits;
    }
    ++waits;
    s = r.apply(s, a);
  }
  ADD_FAILURE() << "no KILL after " << waits << " WAITs";
  return waits;
}

TEST(ComputerJackWaits, ForRoomWhereHomeIsFarAndKillsWhereItIsNear) {
  const std::vector<int> hideouts = hideoutsByRemoteness(realRules());
  const std::vector<int> central(hideouts.begin(), hideouts.begin() + 5);
  const std::vector<int> remote(hideouts.end() - 5, hideouts.end());
  for (Level level : {Level::Greedy, Level::Strong}) {
    SCOPED_TRACE(players::levelName(level));
    int centralWaits = 0, remoteWaits = 0;
    for (std::uint64_t seed : {1, 2, 3, 4}) {
      for (int h : central) centralWaits += waitsAtFirstNight(level, h, seed);
      for (int h : remote) remoteWaits += waitsAtFirstNight(level, h, seed);
    }
    EXPECT_GT(remoteWaits, centralWaits + 8) << centralWaits;
    // Home a few moves from anywhere: the greedy Jack has all the room he wants.
    if (level == Level::Greedy) {
      EXPECT_EQ(centralWaits, 0);
    }
  }
}

}  // namespace
}  // namespace nt::game::testing
