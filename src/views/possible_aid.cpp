/*
 * Works out from the recorded game where Jack may be and which hideouts remain possible, and has
 * the shading draw it. Controller events only mark a refresh as due; the refresh feeds the history
 * into knowledge_, keeps the result in shown_ and slots_, and redraws when the result differs from
 * the last one. Live play needs the aid switched on and offered, while a replay ignores the
 * switch.
 */
#include "views/possible_aid.h"


namespace nt::views {

PossibleAid::PossibleAid(Runtime& runtime, game::Controller& controller, std::shared_ptr<PossibleShading> shading,
                         bool replay, bool on)
    : runtime_(runtime),
      controller_(controller),
      shading_(std::move(shading)),
      replay_(replay),
      on_(on),
      routes_(controller.graph()),
      knowledge_(routes_) {}

void PossibleAid::listen(const std::weak_ptr<PossibleAid>& self) {
  // Coalesced: one working-out in the frame after any number of changes.
  auto due = [this, self](const auto&) {
    // The flag is cleared as refresh begins, so a change heard later schedules a new one.
    if (refreshDue_) return;
    refreshDue_ = true;
    // The timer holds only a weak pointer, so a refresh still due when the aid is gone does
    // nothing.
    runtime_.timers().after(0, [self] {
      if (auto aid = self.lock()) aid->refresh();
    });
  };
  using namespace game;
  connections_ += controller_.on<UpdateMoveTrack>(due);
  connections_ += controller_.on<ToggleCurrentPlayer>(due);
  connections_ += controller_.on<EnableDetective>(due);
  connections_ += controller_.on<SearchAnswer>(due);
  connections_ += controller_.on<MarkSearched>(due);
  connections_ += controller_.on<SetNight>(due);
  connections_ += controller_.on<SetMoveCount>(due);
  connections_ += controller_.on<ToggleRound>(due);
  connections_ += controller_.on<PlaceToken>(due);
  connections_ += controller_.on<UndoToken>(due);
  connections_ += controller_.on<RedoTap>(due);
  connections_ += controller_.on<EnableOverlay>(due);
  connections_ += controller_.on<CatchUpEnded>(due);
}

// Refreshes at once instead of waiting for the timer, so the result is current on return.
void PossibleAid::setOn(bool on) {
  if (on == on_) return;
  on_ = on;
  refresh();
}

// Leaves on_ out, so it can be true while the aid is switched off.
bool PossibleAid::offered() const {
  return !replay_ && controller_.mode() == game::GameMode::Hidden && !controller_.gameOver() &&
         controller_.night() >= 1 && controller_.currentPlayer() == game::Side::Detective && !controller_.resuming();
}

bool PossibleAid::showsNow() const {
  if (controller_.mode() != game::GameMode::Hidden || controller_.night() < 1) return false;
  return replay_ ? controller_.replaying() || controller_.history().nightHasRecords(1) : on_ && offered();
}

void PossibleAid::refresh() {
  refreshDue_ = false;
  const std::optional<Shown> before = shown_;
  if (!showsNow()) {
    shown_.reset();
    slots_.clear();
  } else {
    // In a replay the last part is the cursor less one: cursor 3 gives 2, while 0 and 1 both give
    // 0. Without the max, 0 would become -1 and wrap to a huge size_t.
    std::optional<game::RecordRef> end;
    // The replay stands after the records it has played: those of the
    // nights and moves behind it and the first of the slot it is on.
    if (replay_)
      end = game::RecordRef{controller_.night(), game::slotOfMoveCount(controller_.moveCount()),
                            static_cast<std::size_t>(std::max(0, controller_.replayCursor() - 1))};
    knowledge_.update(game::knowledge::recordedView(controller_.history(), controller_.night(), end));
    slots_ = game::knowledge::recordedStepSlots(controller_.history(), controller_.night(), end);
    Shown now{knowledge_.possibleNow(), knowledge_.possibleHideouts()};
    shown_ = now;
  }
  // The first test catches appearing and vanishing. Past it, a set shown_ means before is set too,
  // so both can be dereferenced.
  const bool changed = before.has_value() != shown_.has_value() ||
                       (shown_ && (before->locations != shown_->locations || before->hideouts != shown_->hideouts));
  if (changed) {
    if (!shown_) {
      shading_->hide();
    } else {
      // Rings only once a night has ruled some hideouts out, and only in the
      // replay: live, the aid answers where he is now.
      const bool narrowed = shown_->hideouts.count() < controller_.graph().jackCount();
      shading_->show(shown_->locations, replay_ && narrowed ? shown_->hideouts : game::SpotSet{});
    }
  }
  // Sent after every refresh, even with the shading unchanged, since slots_ takes no part in the
  // comparison above.
  changed_.emit({});
}

// Listening is a second step because the weak pointer it needs can only come from a finished
// shared_ptr.
std::shared_ptr<PossibleAid> createPossibleAid(Runtime& runtime, game::Controller& controller,
                                               std::shared_ptr<PossibleShading> shading, bool replay, bool on) {
  auto aid = std::make_shared<PossibleAid>(runtime, controller, std::move(shading), replay, on);
  aid->listen(aid);
  return aid;
}

}  // namespace nt::views
