/*
 * Folds one action at a time into the view by comparing the states around it. Calls must follow
 * the order of play, because a search is dated by the steps already in the current night, and that
 * night is the last in the view.
 */
#include "game/knowledge/public_view.h"

namespace nt::game::knowledge {

namespace {

using rules::ActionKind;
using rules::SpotToken;

// A token the detectives see: crime scenes and found clues. His trail
// tokens are his, so finding one tells them something.
bool shownToAll(SpotToken t) { return t == SpotToken::Crime || t == SpotToken::Clue; }

}  // namespace

void observe(PublicView& view, const rules::GameState& before, const rules::Action& action,
             const rules::GameState& after) {
  if (action.kind == ActionKind::ChooseHideout) {
    view.nights.emplace_back();
    return;
  }
  // Until a hideout choice has opened a night there is nothing to add to.
  if (view.nights.empty()) return;
  PublicNight& night = view.nights.back();
  const int steps = static_cast<int>(night.steps.size());
  auto found = [&](int spot, Finding f) { night.searches.push_back({spot, f, steps}); };
  switch (action.kind) {
    case ActionKind::PlaceCrime:
      night.crimes.push_back(action.target);
      night.inPlay = after.jackInPlay;
      break;
    case ActionKind::MoveJack: {
      JackStep step;
      // The kind and the blockade come from the state before the move, the one he moved in. An
      // active alley takes precedence over the carriage.
      if (before.alleyActive) step.kind = StepKind::Alley;
      else if (before.carriageActive) step.kind = before.jackMoves >= 1 ? StepKind::CarriageSecond : StepKind::CarriageFirst;
      for (const auto& d : before.detectives)
        if (d.spot) step.blocked.set(d.spot);
      night.steps.push_back(step);
      break;
    }
    case ActionKind::EnterHideout:
      night.endedAtHideout = true;
      // This comes last because adding a night may move the vector's storage and leave `night`
      // dangling.
      if (after.phase == rules::Phase::NightStart) view.nights.emplace_back();
      break;
    case ActionKind::Search:
      // The open board answers at once: a found clue, and a question only where he is.
      if (before.mode != rules::Mode::OpenBoard) break;
      if (after.phase == rules::Phase::SearchQuestion) found(action.target, Finding::JackHere);
      if (!shownToAll(before.tokens[static_cast<std::size_t>(action.target)]) &&
          after.tokens[static_cast<std::size_t>(action.target)] == SpotToken::Clue)
        found(action.target, Finding::Clue);
      break;
    case ActionKind::AnswerClue: {
      if (before.mode != rules::Mode::HiddenJack) break;
      // The token is read from before the answer. A spot already showing a crime or clue adds no
      // fact.
      const SpotToken was = before.tokens[before.questionSpot];
      if (was == SpotToken::None) found(before.questionSpot, Finding::Nothing);
      else if (!shownToAll(was)) found(before.questionSpot, Finding::Clue);
      break;
    }
    case ActionKind::AnswerArrest:
      if (after.phase != rules::Phase::GameOver) found(before.questionSpot, Finding::NoOneHere);
      break;
    default:
      break;
  }
}

}  // namespace nt::game::knowledge
