#include "game/players/draws.h"
#include "game/players/jack_runner.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/players/night_sim.h"
#include "game/players/search_clock.h"

namespace nt::game::players {

namespace {

using rules::Action;
using rules::ActionKind;
using rules::Phase;

constexpr int kLastMove = 20;
// The moves beyond the way home from the crime that the greedy Jack WAITs
// for: in the arena against the greedy detectives 8 to 20 gave him the same,
// some 2 points of their win rate more than never waiting.
constexpr int kGreedyRoom = 10;

Action act(ActionKind kind, int target = 0) { return Action{kind, static_cast<std::uint8_t>(target)}; }

bool listed(const std::vector<Action>& legal, const Action& a) {
  return std::find(legal.begin(), legal.end(), a) != legal.end();
}

}  // namespace

JackRunner::JackRunner(const rules::Rules& rules) : rules_(rules), tables_(rules.routes()), knowledge_(rules.routes()) {}

Action JackRunner::hideout(const rules::GameState&, const Decision& decision) const {
  // A spot from which most of the board is few moves away, so that crimes
  // all over it can be reached from home (and home from them).
  const int n = tables_.jackSpots();
  std::vector<std::pair<int, int>> central;
  for (int a = 1; a <= n; ++a) {
    int sum = 0;
    for (int b = 1; b <= n; ++b) sum += tables_.jackMoves(a, b);
    central.emplace_back(sum, a);
  }
  std::sort(central.begin(), central.end());
  std::mt19937_64 rng(decision.seed);
  const std::size_t pool = std::min<std::size_t>(central.size(), 40);
  return act(ActionKind::ChooseHideout, central[drawBelow(rng, pool)].second);
}

std::vector<int> JackRunner::crimesInReach(const rules::GameState& s, int moveCount) const {
  const int left = kLastMove - moveCount - 2;
  std::vector<int> spots;
  for (int b = 1; b <= tables_.jackSpots(); ++b)
    if (!s.isCrimeSpot(b) && tables_.jackMoves(b, s.hideout) <= left) spots.push_back(b);
  return spots;
}

std::vector<JackPlan> JackRunner::plans(const rules::GameState& s) const {
  std::vector<JackPlan> out;
  const SpotSet blocked = rules_.blockade(s);
  const int left = kLastMove - s.moveCount;  // counts after this move
  const std::vector<Action> legal = rules_.legalActions(s);
  auto consider = [&](JackPlan::Kind kind, int to, int carriages, int alleys, int leftAfter) {
    if (to == s.hideout && kind == JackPlan::Kind::Ordinary) {
      out.push_back({kind, to, 0});
      return;
    }
    const int cost = tables_.homeCost(to, s.hideout, carriages, alleys, blocked, leftAfter);
    if (cost <= leftAfter) out.push_back({kind, to, cost});
  };
  const int c = s.carriageCount, a = s.alleyCount;
  if (s.carriageActive) {
    // A leg of the carriage: the first toward a second that fits, or the second.
    for (const Action& m : legal) {
      if (m.kind != ActionKind::MoveJack) continue;
      if (s.jackMoves >= 1) consider(JackPlan::Kind::Carriage, m.target, c - 1, a, left - 1);
      else {
        SpotSet finals = rules_.routes().jackDestinations(m.target, true, blocked);
        finals.reset(s.carriageActive);
        int bestCost = BoardTables::kFar;
        finals.forEach([&](int f) {
          bestCost = std::min(bestCost, tables_.homeCost(f, s.hideout, c - 1, a, blocked, left - 1));
        });
        if (bestCost <= left - 1) out.push_back({JackPlan::Kind::Carriage, m.target, bestCost});
      }
    }
    return out;
  }
  if (s.alleyActive) {
    for (const Action& m : legal)
      if (m.kind == ActionKind::MoveJack) consider(JackPlan::Kind::Alley, m.target, c, a - 1, left);
    return out;
  }
  for (const Action& m : legal)
    if (m.kind == ActionKind::MoveJack) consider(JackPlan::Kind::Ordinary, m.target, c, a, left);
  if (listed(legal, act(ActionKind::ToggleAlley)))
    for (int n : rules_.graph().jack(s.jackPosition).neighbors) consider(JackPlan::Kind::Alley, n, c, a - 1, left);
  if (listed(legal, act(ActionKind::ToggleCarriage))) {
    SpotSet finals = tables_.carriage(s.jackPosition);
    finals.forEach([&](int f) { consider(JackPlan::Kind::Carriage, f, c - 1, a, left - 1); });
  }
  return out;
}

Action JackRunner::decide(const rules::GameState& s, const knowledge::PublicView& view, const Decision& decision) {
  const std::vector<Action> legal = rules_.legalActions(s);
  knowledge_.update(view);
  auto fallback = [&] {
    for (const Action& a : legal)
      if (a.kind != ActionKind::EndGame) return a;
    return act(ActionKind::EndGame);
  };
  switch (s.phase) {
    case Phase::ChooseHideout: return hideout(s, decision);
    case Phase::NightStart:
      return act(listed(legal, act(ActionKind::Wait)) && chooseWait(s, decision) ? ActionKind::Wait : ActionKind::Kill);
    case Phase::HideoutOffer:
      return act(s.jackPosition == s.hideout ? ActionKind::EnterHideout : ActionKind::KeepRunning);
    case Phase::JackTurn: break;
    default: return fallback();
  }
  const Action end = act(ActionKind::EndTurn);
  if (!s.jackInPlay) {
    if (s.jackMoves > 0) return listed(legal, end) ? end : fallback();
    // Off the board: a crime. The one that brings him into play must leave
    // the hideout in reach, with a move or two to spare.
    const bool entersPlay = s.crimeCount + 1 >= s.crimeTarget;
    std::vector<int> spots;
    if (entersPlay) spots = crimesInReach(s, s.moveCount);
    else
      for (const Action& a : legal)
        if (a.kind == ActionKind::PlaceCrime) spots.push_back(a.target);
    if (spots.empty())
      for (const Action& a : legal)
        if (a.kind == ActionKind::PlaceCrime) spots.push_back(a.target);
    if (spots.empty()) return fallback();
    return act(ActionKind::PlaceCrime, chooseCrime(s, spots, decision));
  }
  const bool carriageDue = s.carriageActive && s.jackMoves < 2;
  if (s.jackMoves > 0 && !carriageDue) return listed(legal, end) ? end : fallback();
  // Home by an ordinary move whenever it is there.
  if (!s.carriageActive && !s.alleyActive && listed(legal, act(ActionKind::MoveJack, s.hideout)))
    return act(ActionKind::MoveJack, s.hideout);

  const std::vector<JackPlan> options = plans(s);
  if (options.empty()) {
    // No plan in time: the move that leaves home nearest, or what is left.
    int best = 0, bestCost = BoardTables::kFar + 1;
    for (const Action& a : legal)
      if (a.kind == ActionKind::MoveJack) {
        const int cost = tables_.jackMoves(a.target, s.hideout);
        if (cost < bestCost) best = a.target, bestCost = cost;
      }
    if (best) return act(ActionKind::MoveJack, best);
    // Cornered: a token that takes him past the blockade, or the end.
    if (!s.carriageActive && !s.alleyActive) {
      if (listed(legal, act(ActionKind::ToggleCarriage)) && tables_.carriageLeg(s.jackPosition).any())
        return act(ActionKind::ToggleCarriage);
      if (listed(legal, act(ActionKind::ToggleAlley)) && !rules_.graph().jack(s.jackPosition).neighbors.empty())
        return act(ActionKind::ToggleAlley);
    }
    return act(ActionKind::EndGame);
  }
  const JackPlan& plan = options[choosePlan(s, options, decision)];
  if (s.carriageActive || s.alleyActive) return act(ActionKind::MoveJack, plan.to);
  switch (plan.kind) {
    case JackPlan::Kind::Ordinary: return act(ActionKind::MoveJack, plan.to);
    case JackPlan::Kind::Alley: return act(ActionKind::ToggleAlley);
    case JackPlan::Kind::Carriage: return act(ActionKind::ToggleCarriage);
  }
  return fallback();
}

std::size_t GreedyJack::choosePlan(const rules::GameState& s, const std::vector<JackPlan>& plans,
                                   const Decision& decision) {
  std::mt19937_64 rng(decision.seed);
  const int left = kLastMove - s.moveCount;
  // Away from the detectives while the hideout is a move or two nearer than
  // the count allows; else the way home first. A token only when it keeps
  // him two steps further away than a move without one.
  auto score = [&](const JackPlan& p) {
    const int spare = left - p.homeCost;
    const int token = p.kind == JackPlan::Kind::Ordinary || s.carriageActive || s.alleyActive ? 0 : 8;
    if (spare < 2) return -100 * p.homeCost + exposure(s, p.to) - token;
    return exposure(s, p.to) * 4 - token;
  };
  std::size_t best = 0, ties = 0;
  int bestScore = 0;
  for (std::size_t k = 0; k < plans.size(); ++k) {
    const int sc = score(plans[k]);
    if (ties == 0 || sc > bestScore) best = k, bestScore = sc, ties = 1;
    else if (sc == bestScore && drawBelow(rng, ++ties) == 0) best = k;
  }
  return best;
}

bool GreedyJack::chooseWait(const rules::GameState& s, const Decision&) {
  // The crime that brings him into play comes after those before it, a turn each.
  const int crimeCount = s.moveCount + s.crimeTarget - 1;
  const std::vector<int> spots = crimesInReach(s, crimeCount);
  if (spots.empty()) return true;
  // The crimes he would choose are those farthest from the detectives; the
  // moves they leave him beyond the way home are his room to run from the
  // scene, and a WAIT buys one more.
  int safest = 0;
  for (int c : spots) safest = std::max(safest, exposure(s, c));
  int count = 0, spare = 0;
  for (int c : spots)
    if (exposure(s, c) == safest) ++count, spare += kLastMove - crimeCount - tables_.jackMoves(c, s.hideout);
  return spare < kGreedyRoom * count;
}

int GreedyJack::chooseCrime(const rules::GameState& s, const std::vector<int>& spots, const Decision& decision) {
  return farthest(s, spots, decision);
}

int JackRunner::farthest(const rules::GameState& s, const std::vector<int>& spots, const Decision& decision) const {
  std::mt19937_64 rng(decision.seed);
  int best = spots.front(), bestFar = -1, ties = 0;
  for (int c : spots) {
    const int far = exposure(s, c);
    if (far > bestFar) best = c, bestFar = far, ties = 1;
    else if (far == bestFar && drawBelow(rng, static_cast<std::uint64_t>(++ties)) == 0) best = c;
  }
  return best;
}

template <class Start>
std::size_t StrongJack::bestBySearch(std::size_t count, const Decision& decision, Start start) {
  if (count < 2) return 0;
  const NightPlayout playout(tables_);
  SearchTally fresh(count, decision.seed);
  SearchTally& t = tallyOf(decision, fresh);
  // The tallies' values are the nights lost.
  runSearch(decision, t, [&](SearchTally& t) {
    std::size_t pick = 0;
    double bestUcb = -1;
    for (std::size_t k = 0; k < count; ++k) {
      const double ucb = t.tries[k] == 0
                             ? 1e9 + static_cast<double>(count - k)
                             : 1 - t.value[k] / t.tries[k] + 0.5 * std::sqrt(std::log(t.total + 1.0) / t.tries[k]);
      if (ucb > bestUcb) pick = k, bestUcb = ucb;
    }
    t.value[pick] += start(pick, playout, t.rng);
    t.tries[pick] += 1;
    ++t.total;
  });
  std::size_t best = 0;
  for (std::size_t k = 1; k < count; ++k)
    if (t.tries[k] && (!t.tries[best] || t.value[k] / t.tries[k] < t.value[best] / t.tries[best])) best = k;
  return best;
}

std::size_t StrongJack::choosePlan(const rules::GameState& s, const std::vector<JackPlan>& plans,
                                   const Decision& decision) {
  SpotSet known = knowledge_.possibleNow();
  if (known.none()) known.set(s.jackPosition);
  return bestBySearch(plans.size(), decision, [&](std::size_t k, const NightPlayout& playout, std::mt19937_64& rng) {
    const JackPlan& p = plans[k];
    if (p.to == s.hideout && p.kind == JackPlan::Kind::Ordinary) return 0.0;
    NightSim sim;
    sim.jack = p.to;
    sim.hideout = s.hideout;
    for (int i = 1; i <= rules::kDetectives; ++i) sim.detectives[static_cast<std::size_t>(i - 1)] = s.detective(i).spot;
    const bool carriage = p.kind == JackPlan::Kind::Carriage;
    sim.moveCount = s.moveCount + (carriage && !s.carriageActive ? 1 : 0);
    sim.carriages = s.carriageCount - (carriage ? 1 : 0);
    sim.alleys = s.alleyCount - (p.kind == JackPlan::Kind::Alley ? 1 : 0);
    sim.possible = known;
    // A leg already made is in the knowledge; what is left of the plan widens it.
    if (carriage && s.carriageActive && s.jackMoves >= 1) playout.widen(sim, false, false);
    else playout.widen(sim, carriage, p.kind == JackPlan::Kind::Alley);
    sim.possible.set(p.to);
    if (sim.moveCount >= kLastMove) return 1.0;
    return playout.fromDetectivesTurn(sim, 0, rng);
  });
}

double StrongJack::crimeNight(const rules::GameState& s, int spot, int moveCount, const NightPlayout& playout,
                              std::mt19937_64& rng) const {
  NightSim sim;
  sim.jack = spot;
  sim.hideout = s.hideout;
  // Every detective is placed anew after the crime.
  sim.moveCount = moveCount;
  sim.carriages = s.carriageCount;
  sim.alleys = s.alleyCount;
  sim.possible.set(spot);
  return playout.fromDetectivesTurn(sim, 0, rng);
}

// The crimes worth weighing: those farthest from the detectives' crossings.
std::vector<int> StrongJack::crimePool(const rules::GameState& s, std::vector<int> spots) const {
  std::stable_sort(spots.begin(), spots.end(), [&](int a, int b) { return exposure(s, a) > exposure(s, b); });
  if (spots.size() > kCrimePool) spots.resize(kCrimePool);
  return spots;
}

bool StrongJack::chooseWait(const rules::GameState& s, const Decision& decision) {
  // KILL now (0) or after one WAIT (1), each tried from a crime drawn among
  // those it would weigh at that count; on a tie he KILLs.
  const int crimeCount = s.moveCount + s.crimeTarget - 1;
  const std::array<std::vector<int>, 2> pools = {crimePool(s, crimesInReach(s, crimeCount)),
                                                 crimePool(s, crimesInReach(s, crimeCount - 1))};
  if (pools[0].empty()) return true;
  return bestBySearch(2, decision, [&](std::size_t k, const NightPlayout& playout, std::mt19937_64& rng) {
           const std::vector<int>& pool = pools[k];
           const int spot = pool[drawBelow(rng, pool.size())];
           return crimeNight(s, spot, crimeCount - static_cast<int>(k), playout, rng);
         }) == 1;
}

int StrongJack::chooseCrime(const rules::GameState& s, const std::vector<int>& spots, const Decision& decision) {
  if (s.crimeCount + 1 < s.crimeTarget) return farthest(s, spots, decision);
  // The farthest from the detectives' crossings, then weighed by play.
  const std::vector<int> pool = crimePool(s, spots);
  const std::size_t k = bestBySearch(pool.size(), decision, [&](std::size_t k, const NightPlayout& playout,
                                                                 std::mt19937_64& rng) {
    return crimeNight(s, pool[k], s.moveCount, playout, rng);
  });
  return pool[k];
}

}  // namespace nt::game::players
