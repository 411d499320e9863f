/*
 * Runs the game as one loop over a full state and a public view kept in step with it. The phase
 * picks who decides, apply gives a new state, and the view and the recorder both take in the step
 * from old to new before the loop moves on. A problem breaks the loop, and the result is then
 * filled from the last state reached.
 */
#include "game/players/match.h"

#include <chrono>

#include "game/knowledge/public_view.h"
#include "game/rules/history_recorder.h"

namespace nt::game::players {

namespace {

// Far more actions than any game takes (four nights of twenty moves, a
// handful of actions for each detective in each).
constexpr int kActionLimit = 20000;

}  // namespace

MatchResult playMatch(const rules::Rules& rules, JackPlayer& jack, DetectivePlayer& detectives, std::uint64_t seed,
                      const Budget& budget) {
  MatchResult result;
  rules::GameState state = rules.newGame(rules::Mode::HiddenJack);
  knowledge::PublicView view;
  rules::HistoryRecorder recorder(rules::Mode::HiddenJack);
  std::uint64_t index = 0;
  while (!state.over()) {
    if (result.actions >= kActionLimit) {
      result.problem = "no end after " + std::to_string(kActionLimit) + " actions";
      break;
    }
    // The index goes up with every decision, Jack's and the detectives' alike, so the fifth is
    // seeded from index 4 whichever side makes it.
    const Decision decision{decisionSeed(seed, index++), budget};
    const auto start = std::chrono::steady_clock::now();
    const rules::Action action = jacksDecision(state.phase)
                                     ? jack.decide(state, view, decision)
                                     : detectives.decide(PublicTable::of(state, view), decision);
    // An illegal action is timed but not played, so this list can be one longer than played.
    result.decisionMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!rules.isLegal(state, action)) {
      result.problem = "illegal action " + rules::describe(action) + " at action " + std::to_string(result.actions);
      break;
    }
    const rules::GameState after = rules.apply(state, action);
    knowledge::observe(view, state, action, after);
    recorder.record(state, action, after);
    if (action.kind == rules::ActionKind::MoveJack) ++result.jackMoves;
    result.played.push_back(action);
    ++result.actions;
    state = after;
  }
  // After a problem the state is not over, so detectivesWon stays false.
  result.end = state;
  result.outcome = state.outcome;
  result.nightsPlayed = state.night;
  // A side that ends the game itself (it had nothing else left) gives it up.
  result.detectivesWon = state.over() && (state.outcome.how == RoundEnd::EndedByPlayers
                                              ? state.outcome.winner == Side::Jack
                                              : state.outcome.winner == Side::Detective);
  result.history = recorder.history();
  return result;
}

}  // namespace nt::game::players
