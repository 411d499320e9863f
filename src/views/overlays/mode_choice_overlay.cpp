#include "views/overlays/mode_choice_overlay.h"

#include "settings/style.h"

namespace nt::views {
namespace {

// The two options stand this far below the middle, the seat rows above them.
constexpr double kChoiceShift = 64;
constexpr double kFirstRowAboveMiddle = 92;
constexpr double kRefusedSize = 13;
constexpr double kRefusedOpacity = 0.3;  // the Open board option while not offered

TwoChoiceTexts modeTexts() {
  return TwoChoiceTexts{
      .groupName = "overlay.mode",
      .upperLabel = "Hidden Jack",
      .lowerLabel = "Open board",
      .upperAreaName = "mode.hidden",
      .lowerAreaName = "mode.open",
      .showLine = "[createModeChoiceOverlay][toggleOverlay] Show Overlay",
      .hideLine = "[createModeChoiceOverlay][toggleOverlay] Hide Overlay",
      .shiftDown = kChoiceShift,
  };
}

}  // namespace

ModeChoiceOverlay::ModeChoiceOverlay(Runtime& runtime, Chosen chosen)
    : TwoChoiceOverlay(runtime, modeTexts()), chosen_(std::move(chosen)) {
  const double width = runtime.build().width, height = runtime.build().height;
  rows_ = make<SeatRows>(
      runtime, width / 2, height / 2 - kFirstRowAboveMiddle, [this] { return takesChoices(); },
      [this](const game::Seats&) { seatsChanged(); });
  insert(rows_);

  TextStyle refused;
  refused.font = settings::style::kFontTitle;
  refused.size = kRefusedSize;
  refused.colour = {1, 1, 1, 1};
  openRefused_ = runtime.newText("not with the computer playing", refused);
  openRefused_->name = "overlay.mode.openRefused";
  openRefused_->x = width / 2;
  openRefused_->y = lowerText().y + lowerText().height() / 2 + kRefusedSize / 2 + 2;
  insert(openRefused_);

  auto choose = [this](game::GameMode mode) {
    return [this, mode](TwoChoiceOverlay& self) {
      if (!game::offers(seats(), mode)) return;
      self.debug(std::string("[createModeChoiceOverlay][choose] ") + std::string(game::modeName(mode)));
      self.toggleOverlay();
      if (chosen_) chosen_(mode, seats());
    };
  };
  onUpper(choose(game::GameMode::Hidden));
  onLower(choose(game::GameMode::Open));
  // Back leaves the question as if New Game had not been tapped.
  onBack(TwoChoiceOverlay::Back::Close);
  seatsChanged();
}

void ModeChoiceOverlay::setSeats(const game::Seats& seats) {
  rows_->setSeats(seats);
  seatsChanged();
}

void ModeChoiceOverlay::markLastMode(game::GameMode last) {
  lastMode_ = last;
  seatsChanged();
}

void ModeChoiceOverlay::seatsChanged() {
  // The computer plays only Hidden Jack: Open board stays in sight, dimmed,
  // with the reason in the place of last time's mark.
  const bool openOffered = game::offers(seats(), game::GameMode::Open);
  lowerText().alpha = openOffered ? 1 : kRefusedOpacity;
  openRefused_->isVisible = !openOffered;
  if (!lastMode_) return;
  const bool markShown = openOffered || *lastMode_ == game::GameMode::Hidden;
  setNote(lastMode_ == game::GameMode::Hidden, markShown ? "as last time" : "");
}

ModeChoiceOverlayPtr createModeChoiceOverlay(Runtime& runtime, ModeChoiceOverlay::Chosen chosen) {
  return make<ModeChoiceOverlay>(runtime, std::move(chosen));
}

}  // namespace nt::views
