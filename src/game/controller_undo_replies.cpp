// Undo against the computer: one action of the person, and every reply of
// the computer made since, in one go.
#include "game/controller_state.h"

namespace nt::game {

void Controller::undoWithReplies(Side side) {
  s_->finishRunningMoves();
  auto& stack = s_->undoStack;
  auto newestSide = [&] { return stack.back().records.empty() ? side : stack.back().records.front().player; };
  bool repliesTaken = false;
  while (!stack.empty() && newestSide() != side) {
    const std::size_t before = stack.size();
    s_->undo(false);
    if (stack.size() >= before) return;  // nothing can be taken back (a finished game)
    repliesTaken = true;
  }
  if (!repliesTaken || !stack.empty()) s_->undo(false);
}

}  // namespace nt::game
