/*
 * Plays a night to its end with quick, partly random choices and returns 0 when Jack gets home, 1
 * when he is found or runs out of moves. The detectives aim and search by sim.possible alone: his
 * moves widen it, a failed search takes a spot out. The sim is passed by value, so a caller can
 * start many nights from one position.
 */
#include "game/players/draws.h"
#include "game/players/night_sim.h"

#include <algorithm>

namespace nt::game::players {

namespace {

constexpr int kLastMove = 20;
constexpr double kJackWanders = 0.15;
constexpr double kDetectiveWanders = 0.1;

int pickOf(const SpotSet& set, std::mt19937_64& rng) {
  const int n = set.count();
  if (n == 0) return 0;
  return nthSpot(set, static_cast<int>(drawBelow(rng, static_cast<std::uint64_t>(n))));
}

bool chance(double p, std::mt19937_64& rng) { return drawUnit(rng) < p; }

}  // namespace

// k counts from 0 in forEach order. A k past the end gives 0, which callers read as no spot.
int nthSpot(const SpotSet& set, int k) {
  int found = 0;
  set.forEach([&](int n) {
    if (k-- == 0) found = n;
  });
  return found;
}

SpotSet NightPlayout::blockade(const NightSim& sim) const {
  SpotSet b;
  for (int c : sim.detectives)
    if (c) b.set(c);
  return b;
}

// Gathers into a second set, so spots added here are not themselves widened in the same move.
void NightPlayout::widen(NightSim& sim, bool carriage, bool alley) const {
  SpotSet next;
  sim.possible.forEach([&](int s) {
    next |= carriage ? t_.carriage(s) : t_.ordinary(s);
    if (alley)
      for (int n : t_.routes().graph().jack(s).neighbors) next.set(n);
  });
  sim.possible = next;
}

// True only when the search hits Jack. The target is drawn from the possible spots, so his real
// one is used just to judge the guess.
bool NightPlayout::detectiveActs(NightSim& sim, int i, std::mt19937_64& rng) const {
  int& at = sim.detectives[static_cast<std::size_t>(i)];
  const int target = pickOf(sim.possible, rng);
  if (!target) return false;
  const BoardGraph& g = t_.routes().graph();
  bool mayGuess = true;
  if (!at) {
    // A placement: next to the spot aimed at, which ends its turn.
    const auto& around = t_.touching(target);
    at = around[drawBelow(rng, around.size())];
    return false;
  }
  if (chance(kDetectiveWanders, rng)) {
    const SpotSet& reach = t_.routes().detectiveWithin(at, 2);
    if (int c = pickOf(reach, rng)) at = c;
  } else if (t_.stepsToSpot(at, target) > 0) {
    // With the target 4 steps off, two steps may leave 2; if a third leaves 1, the detective takes
    // it and gives up its search.
    int best = at, bestSteps = t_.stepsToSpot(at, target);
    t_.routes().detectiveWithin(at, 2).forEach([&](int c) {
      const int d = t_.stepsToSpot(c, target);
      if (d < bestSteps) best = c, bestSteps = d;
    });
    if (bestSteps > 0) {
      // Out of reach of a search: the whole three steps toward it.
      t_.routes().detectiveWithin(at, 3).forEach([&](int c) {
        const int d = t_.stepsToSpot(c, target);
        if (d < bestSteps) best = c, bestSteps = d, mayGuess = false;
      });
    }
    at = best;
  }
  if (!mayGuess) return false;
  SpotSet beside;
  for (int j : g.detective(at).jacks)
    if (sim.possible.test(j)) beside.set(j);
  const int guess = pickOf(beside, rng);
  if (!guess) return false;
  if (guess == sim.jack) return true;
  sim.possible.reset(guess);
  return false;
}

// A carriage is tried only when no ordinary move fits, as it uses an extra count: at count 17 an
// ordinary move may end 3 moves from home, a carriage ride 2.
NightPlayout::JackResult NightPlayout::jackActs(NightSim& sim, std::mt19937_64& rng) const {
  const SpotSet open = t_.routes().jackDestinations(sim.jack, false, blockade(sim));
  if (open.test(sim.hideout)) return JackResult::Home;
  const int left = kLastMove - sim.moveCount;  // moves after this one
  auto bestOf = [&](const SpotSet& options, int leftAfter) {
    SpotSet fit;
    options.forEach([&](int d) {
      if (t_.jackMoves(d, sim.hideout) <= leftAfter) fit.set(d);
    });
    if (fit.none()) return 0;
    if (chance(kJackWanders, rng)) return pickOf(fit, rng);
    // The nth tied spot replaces the pick with chance 1/n, so three tied spots end up with a third
    // each.
    int best = 0, bestFar = -1, ties = 0;
    fit.forEach([&](int d) {
      int far = BoardTables::kFar;
      for (int c : sim.detectives)
        if (c) far = std::min(far, t_.stepsToSpot(c, d));
      if (far > bestFar) best = d, bestFar = far, ties = 1;
      else if (far == bestFar && drawBelow(rng, static_cast<std::uint64_t>(++ties)) == 0) best = d;
    });
    return best;
  };
  if (int d = bestOf(open, left)) {
    sim.jack = d;
    widen(sim, false, false);
    return JackResult::Moved;
  }
  if (sim.carriages > 0)
    if (int d = bestOf(t_.carriage(sim.jack), left - 1)) {
      --sim.carriages;
      ++sim.moveCount;
      sim.jack = d;
      widen(sim, true, false);
      return JackResult::Moved;
    }
  return JackResult::Lost;
}

double NightPlayout::fromJacksTurn(NightSim sim, std::mt19937_64& rng) const {
  for (int guard = 0; guard < 64; ++guard) {
    switch (jackActs(sim, rng)) {
      case JackResult::Home: return 0;
      case JackResult::Lost: return 1;
      case JackResult::Moved: break;
    }
    // A move made at count 20 that did not reach home was the last one.
    if (sim.moveCount >= kLastMove) return 1;
    for (int i = 0; i < rules::kDetectives; ++i)
      if (detectiveActs(sim, i, rng)) return 1;
    ++sim.moveCount;
  }
  return 1;
}

// Detectives before firstDetective (counted from 0) sit this turn out; the count then rises for
// Jack's next move.
double NightPlayout::fromDetectivesTurn(NightSim sim, int firstDetective, std::mt19937_64& rng) const {
  for (int i = std::max(firstDetective, 0); i < rules::kDetectives; ++i)
    if (detectiveActs(sim, i, rng)) return 1;
  ++sim.moveCount;
  return fromJacksTurn(sim, rng);
}

}  // namespace nt::game::players
