/*
 * Chooses the detectives' next action, one per call of decide, from the public table alone. Each
 * call brings the knowledge up to date, draws a Belief where one is needed, and lets the active
 * detective be placed, move, search or give way to the next. The derived classes supply the arrest
 * threshold, the search allowance and chooseCrossing: the greedy one minimises distance to Jack's
 * possible spots, the strong one plays out nights from drawn trails and takes the crossing that
 * wins most.
 */
#include "game/players/draws.h"
#include "game/players/detective_team.h"

#include <algorithm>
#include <cmath>

#include "game/players/night_sim.h"
#include "game/players/search_clock.h"

namespace nt::game::players {

namespace {

using rules::Action;
using rules::ActionKind;
using rules::Phase;

Action act(ActionKind kind, int target = 0) { return Action{kind, static_cast<std::uint8_t>(target)}; }

bool listed(const std::vector<Action>& legal, const Action& a) {
  return std::find(legal.begin(), legal.end(), a) != legal.end();
}

}  // namespace

DetectiveTeam::DetectiveTeam(const rules::Rules& rules, double arrestAt, int searchesEach)
    : rules_(rules), tables_(rules.routes()), knowledge_(rules.routes()), arrestAt_(arrestAt),
      searchesEach_(searchesEach) {}

namespace {

// The searches made since Jack's last move: this turn's, read off the
// public view so that nothing but the game is carried between decisions.
int searchesThisTurn(const PublicTable& table) {
  if (table.view().nights.empty()) return 0;
  const auto& night = table.view().nights.back();
  int n = 0;
  // afterSteps holds how many steps Jack had made at the search. With four steps in the night, a
  // search stamped 4 is this turn's and one stamped 3 is older.
  for (const auto& f : night.searches) n += f.afterSteps == static_cast<int>(night.steps.size());
  return n;
}

}  // namespace

// Before anything is known of where Jack is, the latest night's crimes stand in as targets. The
// set can be empty, and then distance no longer tells crossings apart.
SpotSet DetectiveTeam::aims(const PublicTable& table, const Belief& belief) {
  if (belief.possibleNow.any()) return belief.possibleNow;
  SpotSet crimes;
  if (!table.view().nights.empty())
    for (int c : table.view().nights.back().crimes) crimes.set(c);
  return crimes;
}

int DetectiveTeam::spread(const PublicTable& table, const SpotSet& aims, int i, int c) const {
  int sum = 0;
  aims.forEach([&](int p) { sum += tables_.stepsToSpot(c, p); });
  // The penalty outweighs the steps to about a hundred aims, even at kFar each, and so keeps
  // detectives from sharing a crossing.
  for (int k = 1; k <= rules::kDetectives; ++k)
    if (k != i && table.detective(k).inplay && table.detective(k).spot == c) sum += 10000;
  return sum;
}

// Returns the JackSpot to search from crossing c, or 0 for none. An arrest goes before a clue: any
// spot at or above arrestAt_ is taken, the likeliest first, and an equal chance keeps the one
// listed earlier.
int DetectiveTeam::searchFrom(const PublicTable& table, const Belief& belief, int c) const {
  if (!belief.known) return 0;
  const auto& beside = rules_.graph().detective(c).jacks;
  int arrest = 0;
  for (int j : beside)
    if (belief.now[static_cast<std::size_t>(j)] >= arrestAt_ &&
        (!arrest || belief.now[static_cast<std::size_t>(j)] > belief.now[static_cast<std::size_t>(arrest)]))
      arrest = j;
  if (arrest) return arrest;
  // CLUE where his trail may lie; one that finds nothing costs no step.
  int clue = 0;
  for (int j : beside) {
    const auto at = static_cast<std::size_t>(j);
    // Passes over spots already searched, spots with a token showing, and spots that no drawn
    // trail touches.
    if (table.searched().test(j) || table.token(j) != rules::SpotToken::None || belief.trail[at] <= 0) continue;
    if (!clue || belief.trail[at] > belief.trail[static_cast<std::size_t>(clue)]) clue = j;
  }
  return clue;
}

Action DetectiveTeam::decide(const PublicTable& table, const Decision& decision) {
  const std::vector<Action> legal = table.legalActions(rules_);
  // Must come before any Belief::of below, which reads knowledge_.
  knowledge_.update(table.view());
  // The first legal action that does not end the game; ending it is left for when there is no
  // other.
  auto fallback = [&] {
    for (const Action& a : legal)
      if (a.kind != ActionKind::EndGame) return a;
    return act(ActionKind::EndGame);
  };
  if (table.phase() == Phase::SearchQuestion) {
    const Belief belief = Belief::of(knowledge_, table, decision.seed);
    const double p = belief.now[static_cast<std::size_t>(table.questionSpot())];
    // The same threshold as in searchFrom, so a spot chosen for an arrest is answered as one while
    // the belief is the same.
    return act(belief.known && p >= arrestAt_ ? ActionKind::AnswerArrest : ActionKind::AnswerClue);
  }
  if (table.phase() != Phase::DetectivesTurn) return fallback();

  const int i = table.activeDetective();
  auto next = [&] {
    if (i < rules::kDetectives) return act(ActionKind::SelectDetective, i + 1);
    const Action end = act(ActionKind::EndTurn);
    return listed(legal, end) ? end : fallback();
  };
  if (i == 0) return act(ActionKind::SelectDetective, 1);
  const rules::DetectiveState& d = table.detective(i);
  // With no step left the detective is passed over without a search.
  if (d.inplay && d.moves >= kDetectiveStepsPerTurn) return next();

  const Belief belief = Belief::of(knowledge_, table, decision.seed);
  if (!d.inplay) {
    const SpotSet at = aims(table, belief);
    // A score of -1 means none yet. Only a lower score replaces the best, so ties go to the lowest
    // crossing number.
    int best = 1, bestScore = -1;
    for (int c = 1; c <= rules_.graph().detectiveCount(); ++c) {
      const int score = spread(table, at, i, c);
      if (bestScore < 0 || score < bestScore) best = c, bestScore = score;
    }
    return act(ActionKind::PlaceDetective, best);
  }
  // Asked again on each call until a step is used, so also after a search that cost none. Standing
  // still is option 0 with 0 steps, and options and steps must stay parallel.
  if (d.moves == 0) {
    std::vector<int> options{d.spot}, steps{0};
    rules_.routes().detectiveWithin(d.spot, kDetectiveStepsPerTurn).forEach([&](int c) {
      if (c == d.spot) return;
      options.push_back(c);
      steps.push_back(rules_.routes().detectiveSteps(d.spot, c, 0));
    });
    const int to = chooseCrossing(table, belief, i, options, steps, decision);
    if (to != d.spot) {
      const Action move = act(ActionKind::MoveDetective, to);
      if (listed(legal, move)) return move;
    }
  }
  // The allowance adds up over the team: at one search each, detective 3 may search while fewer
  // than three were made this turn, so one left unused passes to later detectives. A searchesEach_
  // of 0 sets no limit.
  const bool maySearch = searchesEach_ == 0 || searchesThisTurn(table) < searchesEach_ * i;
  if (const int spot = maySearch ? searchFrom(table, belief, d.spot) : 0) {
    const Action search = act(ActionKind::Search, spot);
    if (listed(legal, search)) return search;
  }
  return next();
}

GreedyDetectives::GreedyDetectives(const rules::Rules& rules) : DetectiveTeam(rules, 0.34, 1) {}

int GreedyDetectives::chooseCrossing(const PublicTable& table, const Belief& belief, int i,
                                     const std::vector<int>& options, const std::vector<int>& steps,
                                     const Decision&) {
  const SpotSet at = aims(table, belief);
  std::size_t best = 0;
  int bestScore = -1;
  // Distance weighs four times a step, so the at most three steps only settle ties: spread 10
  // after 3 steps scores 43 and beats spread 11 standing still, at 44.
  for (std::size_t k = 0; k < options.size(); ++k) {
    // Fewer steps on a tie, so a search stays possible.
    const int score = spread(table, at, i, options[k]) * 4 + steps[k];
    if (bestScore < 0 || score < bestScore) best = k, bestScore = score;
  }
  return options[best];
}

StrongDetectives::StrongDetectives(const rules::Rules& rules) : DetectiveTeam(rules, 0.25, 0) {}

int StrongDetectives::chooseCrossing(const PublicTable& table, const Belief& belief, int i,
                                     const std::vector<int>& options, const std::vector<int>& steps,
                                     const Decision& decision) {
  // The first option is the crossing he stands on, so without a belief or an alternative he stays.
  if (!belief.known || options.size() < 2) return options.front();
  const NightPlayout playout(tables_);
  constexpr int kLastMove = 20;
  const int movesLeft = kLastMove - table.moveCount();
  // The hideouts each drawn spot can still reach in time.
  std::vector<std::vector<int>> homes(belief.draws.size());
  // homes runs parallel to the draws. Distances here are ordinary moves with nothing blocked: at
  // move count 14, hideouts up to 6 moves away are kept.
  for (std::size_t k = 0; k < belief.draws.size(); ++k) {
    const int at = belief.draws[k].back();
    belief.hideouts.forEach([&](int h) {
      if (tables_.jackMoves(at, h) <= movesLeft) homes[k].push_back(h);
    });
  }
  // The tallies' values are the nights won.
  SearchTally fresh(options.size(), decision.seed);
  SearchTally& tally = tallyOf(decision, fresh);
  auto once = [&](SearchTally& t) {
    // UCB1: every crossing once, then the most promising.
    std::size_t pick = 0;
    // An untried crossing scores above 1e9, earlier ones higher, so all are tried once in order.
    // After that, 6 wins in 10 tries out of 40 score 0.6 + 0.5 * sqrt(ln 41 / 10), about 0.90; the
    // second term shrinks as a crossing is tried more.
    double bestUcb = -1;
    for (std::size_t k = 0; k < options.size(); ++k) {
      const double ucb = t.tries[k] == 0
                             ? 1e9 + static_cast<double>(options.size() - k)
                             : t.value[k] / t.tries[k] + 0.5 * std::sqrt(std::log(t.total + 1.0) / t.tries[k]);
      if (ucb > bestUcb) pick = k, bestUcb = ucb;
    }
    std::mt19937_64& rng = t.rng;
    // Cycles through the drawn trails, so they are used evenly; a likelier spot ends more of them
    // and so comes up more often.
    const std::size_t draw = static_cast<std::size_t>(t.total) % belief.draws.size();
    NightSim sim;
    sim.jack = belief.draws[draw].back();
    if (homes[draw].empty()) {
      sim.hideout = 0;
    } else {
      sim.hideout = homes[draw][drawBelow(rng, homes[draw].size())];
    }
    // Everyone is put where he stands first, and then detective i is moved to the crossing under
    // trial; the order matters.
    for (int k = 1; k <= rules::kDetectives; ++k) sim.detectives[static_cast<std::size_t>(k - 1)] = table.detective(k).spot;
    sim.detectives[static_cast<std::size_t>(i - 1)] = options[pick];
    sim.moveCount = table.moveCount();
    sim.carriages = table.carriageCount();
    sim.alleys = table.alleyCount();
    sim.possible = belief.possibleNow;
    double value = 1;  // no hideout he can reach in time: the night is lost for him
    if (sim.hideout) {
      bool found = false;
      // A search needs a step left over, so a crossing reached with the last step is valued
      // without one.
      if (steps[pick] < kDetectiveStepsPerTurn) {
        // Its search, as the team would choose it.
        int guess = 0;
        for (int j : rules_.graph().detective(options[pick]).jacks)
          if (sim.possible.test(j) && (!guess || belief.now[static_cast<std::size_t>(j)] >
                                                     belief.now[static_cast<std::size_t>(guess)]))
            guess = j;
        // A hit wins the night at once. A miss strikes the spot from the possible set before the
        // rest of the night is played out.
        if (guess == sim.jack) found = true;
        else if (guess) sim.possible.reset(guess);
      }
      value = found ? 1 : playout.fromDetectivesTurn(sim, i, rng);
    }
    // once changes only the tally it is given and its own locals; belief, homes and options are
    // just read.
    t.value[pick] += value;
    t.tries[pick] += 1;
    ++t.total;
  };
  runSearch(decision, tally, once);
  std::size_t best = 0;
  for (std::size_t k = 1; k < options.size(); ++k) {
    // The highest mean wins, not the UCB score. Untried crossings count as -1, and a tie keeps the
    // earlier option, with standing still first of all.
    const double mean = tally.tries[k] ? tally.value[k] / tally.tries[k] : -1;
    const double bestMean = tally.tries[best] ? tally.value[best] / tally.tries[best] : -1;
    if (mean > bestMean) best = k;
  }
  return options[best];
}

}  // namespace nt::game::players
