#include "views/overlays/two_choice_overlay.h"

#include <algorithm>
#include <vector>

#include "framework/helper.h"
#include "settings/style.h"
#include "views/screen_shift.h"

namespace nt::views {
namespace {

constexpr double kOptionSize = 24;
constexpr double kOrSize = 16;
constexpr double kNoteSize = 12;
constexpr double kNoteGap = 10;  // between an option and its note
constexpr double kOptionOffset = 40;  // from the middle to each option's centre
constexpr double kLineGap = 18;       // from the middle of "or" to each short line
constexpr double kLineLength = 50;
const Colour kInk{1, 1, 1, 1};
const Colour kVeil{0, 0, 0, 1};

TextStyle titleStyle(double size) {
  TextStyle style;
  style.font = settings::style::kFontTitle;
  style.size = size;
  style.colour = kInk;
  return style;
}

// A margin around an option's text that still counts as a tap on it.
constexpr double kPadMargin = 8;

// An unseen target over an option's text: the text's box grown by the margin,
// and never smaller than a fingertip.
std::shared_ptr<Rect> optionPad(const std::string& name) {
  auto pad = make<Rect>(settings::style::kFingertip, settings::style::kFingertip);
  pad->name = name;
  pad->alpha = 0;
  pad->isHitTestable = true;  // never drawn, yet takes the taps on its option
  return pad;
}

void fitPad(Rect& pad, const Text& text) {
  pad.setSize(std::max(settings::style::kFingertip, text.width() + 2 * kPadMargin),
              std::max(settings::style::kFingertip, text.height() + 2 * kPadMargin));
  pad.x = text.x;
  pad.y = text.y;
}

}  // namespace

TwoChoiceOverlay::TwoChoiceOverlay(Runtime& runtime, TwoChoiceTexts texts)
    : runtime_(runtime), texts_(std::move(texts)), builtWidth_(runtime.build().width), builtHeight_(runtime.build().height) {
  const double width = builtWidth_;
  const double height = builtHeight_;
  const double middle = height / 2 + texts_.shiftDown;
  const double centre = width / 2;
  name = texts_.groupName;
  alpha = 0;

  veil_ = make<Rect>(width, height, kVeil);
  veil_->anchorX = veil_->anchorY = 0;
  veil_->alpha = texts_.veilOpacity;
  veil_->name = texts_.groupName + ".veil";
  // A tap beside both options was not aimed at either: the veil swallows it,
  // so nothing beneath gets it and nothing is chosen.
  veil_->addTapListener([](const TapEvent&) { return true; });
  insert(veil_);

  upper_ = runtime.newText(texts_.upperLabel, titleStyle(kOptionSize));
  upper_->x = centre;
  upper_->y = middle - kOptionOffset;
  insert(upper_);

  auto orText = runtime.newText("or", titleStyle(kOrSize));
  orText->x = centre;
  orText->y = middle;
  insert(orText);
  insert(make<Line>(std::vector<Point>{{centre - kLineGap - kLineLength, middle}, {centre - kLineGap, middle}},
                    1, kInk));
  insert(make<Line>(std::vector<Point>{{centre + kLineGap, middle}, {centre + kLineGap + kLineLength, middle}},
                    1, kInk));

  lower_ = runtime.newText(texts_.lowerLabel, titleStyle(kOptionSize));
  lower_->x = centre;
  lower_->y = middle + kOptionOffset;
  insert(lower_);

  // Above the texts, so the dimmed or tiny texts never decide where a tap goes.
  upperPad_ = optionPad(texts_.upperAreaName);
  upperPad_->addTapListener([this](const TapEvent&) { return tapOn(upperChoice_); });
  fitPad(*upperPad_, *upper_);
  insert(upperPad_);
  lowerPad_ = optionPad(texts_.lowerAreaName);
  lowerPad_->addTapListener([this](const TapEvent&) { return tapOn(lowerChoice_); });
  fitPad(*lowerPad_, *lower_);
  insert(lowerPad_);
}

bool TwoChoiceOverlay::toggleOverlay() {
  const bool show = !isOpen();
  debug(show ? texts_.showLine : texts_.hideLine);
  closing_ = !show;
  if (show) {
    shownAt_ = runtime_.clock().now();
    backKey_ = runtime_.backActions().push([this] { return goBack(); });
  } else {
    backKey_.release();
  }
  // The newest request decides where the fade ends.
  if (fade_) runtime_.tweens().cancel(*fade_);
  TweenTo to;
  to.alpha = show ? 1.0 : 0.0;
  TweenOptions options;
  options.time = kFadeMs;
  fade_ = runtime_.tweens().to(shared_from_this(), to, std::move(options));
  return show;
}

void TwoChoiceOverlay::setUpperLabel(std::string label) {
  upper_->setText(std::move(label));
  upper_->x = builtWidth_ / 2;
  fitPad(*upperPad_, *upper_);
}

void TwoChoiceOverlay::relayout() {
  const double w = runtime_.build().width, h = runtime_.build().height;
  const Point at = BuiltScreen{builtWidth_, builtHeight_}.centred(w, h);
  x = at.x;
  y = at.y;
  veil_->setSize(w, h);
  veil_->x = -at.x;
  veil_->y = -at.y;
}

void TwoChoiceOverlay::setNote(bool byUpper, const std::string& note) {
  if (!note_) {
    note_ = runtime_.newText(" ", titleStyle(kNoteSize));
    note_->name = texts_.groupName + ".note";
    insert(note_);
  }
  note_->setText(note.empty() ? " " : note);
  note_->isVisible = !note.empty();
  // Beside the option's word, on its line: the line under it is the
  // option's own (what it means, or why it is not offered).
  const Text& option = byUpper ? *upper_ : *lower_;
  note_->x = option.x + option.width() / 2 + kNoteGap + note_->width() / 2;
  note_->y = option.y;
}

void TwoChoiceOverlay::debug(const std::string& line) const {
  helper::debug(line, runtime_.console(), runtime_.build().debug);
}

bool TwoChoiceOverlay::choose(const Choice& choice) {
  // Taken only once fully shown, a moment after it was asked for, and not
  // yet closing: the second tap of a double tap on the button that opened
  // the overlay lands here within some 250 ms, and must not make a choice
  // the player has not yet seen (End Game under Quit, Start New Game under
  // New Game). Such taps are still swallowed, so nothing underneath gets
  // them either.
  if (!takesChoices() || !choice) return false;
  choice(*this);
  return true;
}

bool TwoChoiceOverlay::takesChoices() const {
  return !closing_ && alpha >= 1 && runtime_.clock().now() - shownAt_ >= kChoiceHoldOffMs;
}

bool TwoChoiceOverlay::tapOn(const Choice& choice) {
  choose(choice);
  return true;  // made or not, the tap was the overlay's
}

bool TwoChoiceOverlay::goBack() {
  switch (back_) {
    case Back::Upper:
      return choose(upperChoice_);
    case Back::Close:
      if (closing_) return false;
      toggleOverlay();
      return true;
    case Back::Nothing:
      break;
  }
  return false;
}

}  // namespace nt::views
