// The movement sheet's answers to the controller's events.
#include "views/controller_listener.h"
#include "views/movement_sheet.h"

namespace nt::views {

// The handlers capture nothing and get the sheet as a parameter, and listenTo is given only a weak
// pointer, so no handler here owns the sheet.
void MovementSheet::listen(const std::weak_ptr<MovementSheet>& self) {
  using namespace game;
  auto& c = connections_;
  c += listenTo(controller_, self, [](MovementSheet& sheet, const ToggleMovementSheet&) { sheet.toggleAsked(); });
  c += listenTo(controller_, self, [](MovementSheet& sheet, const UpdateMoveTrack& e) {
    sheet.updateMoveTrack(e.spot, e.turn, e.night, e.token);
  });
  c += listenTo(controller_, self, [](MovementSheet& sheet, const SetHideout& e) {
    const std::string hideout = std::to_string(e.hideout);
    sheet.debug("[createMovementSheet][setHideout] Set Hideout " + hideout);
    sheet.hideout_->setText(hideout);
  });
  c += listenTo(controller_, self, [](MovementSheet& sheet, const ToggleRound& e) { sheet.onRound(e.winner); });
  c += listenTo(controller_, self, [](MovementSheet& sheet, const EnableOverlay& e) { sheet.onOverlay(e.enabled); });
  // A sheet built with replay_ set does not subscribe to EnableReplay; the other events reach both
  // kinds of sheet.
  if (!replay_) {
    c += listenTo(controller_, self,
                  [](MovementSheet& sheet, const EnableReplay& e) { sheet.onReplayEnabled(e.enabled); });
  }
  c += listenTo(controller_, self, [](MovementSheet& sheet, const PreloadReplay& e) { sheet.writeHistory(e.history); });
  // A resumed game goes through the same writeHistory as a preloaded replay, so a change there
  // affects both.
  c += listenTo(controller_, self, [](MovementSheet& sheet, const ResumeGame& e) { sheet.writeHistory(e.history); });
}

std::shared_ptr<MovementSheet> createMovementSheet(Runtime& runtime, game::Controller& controller, bool replay) {
  auto sheet = std::make_shared<MovementSheet>(runtime, controller, replay);
  // Listening needs a shared_ptr that already owns the sheet, so it comes after make_shared and
  // not in the constructor.
  sheet->listen(sheet);
  return sheet;
}

}  // namespace nt::views
