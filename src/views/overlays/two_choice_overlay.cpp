#include "views/overlays/two_choice_overlay.h"

#include <vector>

#include "framework/helper.h"
#include "settings/style.h"

namespace nt::views {
namespace {

constexpr double kOptionSize = 24;
constexpr double kOrSize = 16;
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

std::shared_ptr<Rect> tapArea(const std::string& name, double top, double width, double height) {
  auto area = make<Rect>(width, height);
  area->name = name;
  area->anchorX = area->anchorY = 0;
  area->y = top;
  area->alpha = 0;
  area->isHitTestable = true;  // never drawn, yet takes the taps of its half
  return area;
}

}  // namespace

TwoChoiceOverlay::TwoChoiceOverlay(Runtime& runtime, TwoChoiceTexts texts)
    : runtime_(runtime), texts_(std::move(texts)) {
  const double width = runtime.build().width;
  const double height = runtime.build().height;
  const double middle = height / 2;
  const double centre = width / 2;
  name = texts_.groupName;
  alpha = 0;

  veil_ = make<Rect>(width, height, kVeil);
  veil_->anchorX = veil_->anchorY = 0;
  veil_->alpha = texts_.veilOpacity;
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
  auto upperArea = tapArea(texts_.upperAreaName, 0, width, middle);
  upperArea->addTapListener([this](const TapEvent&) { return choose(upperChoice_); });
  insert(upperArea);
  auto lowerArea = tapArea(texts_.lowerAreaName, middle, width, height - middle);
  lowerArea->addTapListener([this](const TapEvent&) { return choose(lowerChoice_); });
  insert(lowerArea);
}

bool TwoChoiceOverlay::toggleOverlay() {
  const bool show = !isOpen();
  debug(show ? texts_.showLine : texts_.hideLine);
  closing_ = !show;
  if (show) shownAt_ = runtime_.clock().now();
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
  upper_->x = runtime_.build().width / 2;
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
  const bool settled = alpha >= 1 && runtime_.clock().now() - shownAt_ >= kChoiceHoldOffMs;
  if (!closing_ && settled && choice) choice(*this);
  return true;
}

void reactWhileAlive(EventTarget& source, std::string eventName, const TwoChoiceOverlayPtr& overlay,
                     std::function<void(TwoChoiceOverlay&, const Event&)> react) {
  source.addEventListener(std::move(eventName),
                          [weak = std::weak_ptr<TwoChoiceOverlay>(overlay), react = std::move(react)](const Event& e) {
                            if (auto live = weak.lock()) react(*live, e);
                          });
}

}  // namespace nt::views
