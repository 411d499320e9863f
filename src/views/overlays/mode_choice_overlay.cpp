#include "views/overlays/mode_choice_overlay.h"

#include "settings/style.h"

namespace nt::views {
namespace {

// The two options stand this far below the middle, the seat rows above them.
constexpr double kChoiceShift = 64;
constexpr double kFirstRowAboveMiddle = 92;
constexpr double kLineUnderSize = 13;  // the line under an option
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

  // Under each option, what it means; under Open board, while it is not
  // offered, why not.
  auto lineUnder = [&](const Text& option, const std::string& name, const std::string& content) {
    TextStyle style;
    style.font = settings::style::kFontTitle;
    style.size = kLineUnderSize;
    style.colour = {1, 1, 1, 1};
    auto line = runtime.newText(content, style);
    line->name = name;
    line->x = width / 2;
    line->y = option.y + option.height() / 2 + kLineUnderSize / 2 + 2;
    insert(line);
    return line;
  };
  lineUnder(upperText(), "overlay.mode.hiddenMeans", "pass the device round");
  openMeans_ = lineUnder(lowerText(), "overlay.mode.openMeans", "everything shown");
  openRefused_ = lineUnder(lowerText(), "overlay.mode.openRefused", "not with the computer playing");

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
  // with the reason in the place of what it means.
  const bool openOffered = game::offers(seats(), game::GameMode::Open);
  lowerText().alpha = openOffered ? 1 : kRefusedOpacity;
  openRefused_->isVisible = !openOffered;
  openMeans_->isVisible = openOffered;
  if (!lastMode_) return;
  const bool markShown = openOffered || *lastMode_ == game::GameMode::Hidden;
  setNote(lastMode_ == game::GameMode::Hidden, markShown ? "as last time" : "");
}

ModeChoiceOverlayPtr createModeChoiceOverlay(Runtime& runtime, ModeChoiceOverlay::Chosen chosen) {
  return make<ModeChoiceOverlay>(runtime, std::move(chosen));
}

}  // namespace nt::views
