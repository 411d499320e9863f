// Computer Jack enters the hideout in time whenever a route allows it: in
// states where the detectives stand still, an independent search over his
// own legal actions (every move, carriage and alley) finds whether any
// sequence gets him home before the move limit; the counts are set so that
// the last one that allows it is used (no move to spare), and cases where
// only a token gets him there are among them. Each level but random must
// then get home.
#include <map>
#include <random>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "game/knowledge/public_view.h"
#include "game/players/player.h"
#include "game/players/players_test_support.h"

namespace nt::game::testing {
namespace {

using rules::ActionKind;
using rules::GameState;
using rules::Phase;

// The detectives pass their turns where they stand.
GameState passDetectives(const rules::Rules& r, GameState s) {
  if (s.phase == Phase::DetectivesTurn) s = r.apply(s, {ActionKind::EndTurn});
  return s;
}

bool home(const GameState& s) { return s.phase == Phase::NightStart || (s.over() && s.outcome.how == RoundEnd::Escaped); }

// Whether some sequence of Jack's actions takes him home from `s`.
bool routeHome(const rules::Rules& r, const GameState& start) {
  using Key = std::tuple<int, int, int, int, int, int, int, int>;
  auto key = [](const GameState& s) {
    return Key{s.jackPosition, s.jackMoves, s.carriageActive, s.alleyActive, s.carriageCount,
               s.alleyCount,   s.moveCount, static_cast<int>(s.phase)};
  };
  std::set<Key> seen{key(start)};
  std::vector<GameState> open{start};
  std::vector<rules::Action> legal;
  while (!open.empty()) {
    const GameState s = open.back();
    open.pop_back();
    r.legalActions(s, legal);
    for (const rules::Action& a : legal) {
      if (a.kind == ActionKind::EndGame || a.kind == ActionKind::KeepRunning) continue;
      const GameState next = passDetectives(r, r.apply(s, a));
      if (home(next)) return true;
      if (next.over()) continue;
      if (seen.insert(key(next)).second) open.push_back(next);
    }
  }
  return false;
}

GameState onTheBoard(const rules::Rules& r, int at, int hideout, const std::array<int, 5>& detectives, int moveCount,
                     int carriages, int alleys) {
  GameState s = r.newGame(rules::Mode::HiddenJack);
  s.hideout = static_cast<std::uint8_t>(hideout);
  s.night = 1;
  s.phase = Phase::JackTurn;
  s.currentPlayer = Side::Jack;
  s.jackInPlay = true;
  s.jackPosition = static_cast<std::uint8_t>(at);
  s.crimeSpotCount = 1;
  s.crimeSpots[0] = static_cast<std::uint8_t>(at);
  s.tokens[static_cast<std::size_t>(at)] = rules::SpotToken::Crime;
  s.moveCount = static_cast<std::uint8_t>(moveCount);
  s.carriageCount = static_cast<std::uint8_t>(carriages);
  s.alleyCount = static_cast<std::uint8_t>(alleys);
  s.carriageButton = carriages ? rules::CarriageButton::On : rules::CarriageButton::Off;
  s.alleyButton = alleys > 0;
  for (int i = 1; i <= 5; ++i) {
    s.detective(i).inplay = true;
    s.detective(i).spot = static_cast<std::uint8_t>(detectives[static_cast<std::size_t>(i - 1)]);
  }
  return s;
}

struct TightCase {
  GameState state;
  bool needsToken;
};

// States where the route home is as long as the move count allows: from a
// random spot to a hideout a few moves off, the detectives on crossings
// beside his way.
std::vector<TightCase> tightCases(const rules::Rules& r, int count) {
  std::mt19937_64 rng(11);
  const BoardGraph& g = r.graph();
  std::vector<TightCase> out;
  int tokenCases = 0;
  for (int attempt = 0; attempt < 4000 && static_cast<int>(out.size()) < count; ++attempt) {
    const int at = std::uniform_int_distribution<int>(1, g.jackCount())(rng);
    const int hideout = std::uniform_int_distribution<int>(1, g.jackCount())(rng);
    if (hideout == at) continue;
    // Detectives on crossings touching the spots around him, where they get in the way.
    std::vector<int> near;
    for (int c : g.jack(at).links) near.push_back(c);
    r.jackDestinations(onTheBoard(r, at, hideout, {1, 1, 1, 1, 1}, 10, 0, 0)).forEach([&](int b) {
      for (int c : g.jack(b).links) near.push_back(c);
    });
    std::array<int, 5> detectives{};
    for (int& d : detectives) d = near[std::uniform_int_distribution<std::size_t>(0, near.size() - 1)(rng)];
    const int carriages = std::uniform_int_distribution<int>(0, 1)(rng);
    const int alleys = std::uniform_int_distribution<int>(0, 1)(rng);
    // The latest count from which a route still exists, found from the last turn back.
    int tight = 0;
    for (int m = 20; m >= 14; --m)
      if (routeHome(r, onTheBoard(r, at, hideout, detectives, m, carriages, alleys))) {
        tight = m;
        break;
      }
    if (!tight) continue;
    const bool needsToken = (carriages || alleys) && !routeHome(r, onTheBoard(r, at, hideout, detectives, tight, 0, 0));
    // Half the cases need a token, so the table holds both kinds.
    if (!needsToken && tokenCases * 2 < static_cast<int>(out.size())) continue;
    tokenCases += needsToken;
    out.push_back({onTheBoard(r, at, hideout, detectives, tight, carriages, alleys), needsToken});
  }
  return out;
}

TEST(ComputerJack, GetsHomeInTimeWheneverARouteAllowsIt) {
  const rules::Rules& r = realRules();
  const auto cases = tightCases(r, envCount("NT_PLAYER_GAMES", 3) * 6);
  ASSERT_FALSE(cases.empty());
  int tokenCases = 0;
  for (const TightCase& c : cases) tokenCases += c.needsToken;
  EXPECT_GT(tokenCases, 0) << "no case needed the carriage or an alley";
  for (players::Level level : {players::Level::Greedy, players::Level::Strong}) {
    auto jack = players::makeJack(level, r);
    for (std::size_t k = 0; k < cases.size(); ++k) {
      GameState s = cases[k].state;
      SCOPED_TRACE(std::string(players::levelName(level)) + " Jack on " + std::to_string(s.jackPosition) +
                   ", hideout " + std::to_string(s.hideout) + ", move " + std::to_string(s.moveCount) +
                   (cases[k].needsToken ? ", a token needed" : ""));
      const knowledge::PublicView view;
      for (int step = 0; step < 200 && !home(s) && !s.over(); ++step) {
        const rules::Action a = jack->decide(s, view, {players::decisionSeed(k, static_cast<std::uint64_t>(step)), {60, 0}});
        ASSERT_TRUE(r.isLegal(s, a)) << rules::describe(a);
        s = passDetectives(r, r.apply(s, a));
      }
      EXPECT_TRUE(home(s)) << "ended " << roundEndName(s.outcome.how) << " on " << int(s.jackPosition);
    }
  }
}

}  // namespace
}  // namespace nt::game::testing
