/*
 * Turns a resting finger into one action: a press starts a tween that widens the bar, and the
 * tween's completion runs the stored action. While fill_ is set a hold is under way and touch_
 * names its finger; reset() clears both and empties the bar. build() must run before a press or
 * reset(), since both use the bar.
 */
#include "views/cover/hold_button.h"

#include <algorithm>

#include "settings/style.h"

namespace nt::views {
namespace {

const Colour kTrack{0.1, 0.1, 0.12, 0.25};
const Colour kInk{0.1, 0.1, 0.12, 1};
constexpr double kBarHeight = 8;
constexpr double kLabelSize = 20;

}  // namespace

HoldButton::HoldButton(Runtime& runtime, const std::string& padName, const std::string& label)
    : runtime_(runtime), padName_(padName), label_(label) {}

HoldButton::~HoldButton() {
  if (fill_) runtime_.tweens().cancel(*fill_);
}

void HoldButton::build() {
  auto face = make<Rect>(kWidth, kHeight, Colour{1, 1, 1, 0.9});
  insert(face);
  auto text = runtime_.newText(label_, {settings::style::kFontTitle, kLabelSize, kInk});
  text->y = -kBarHeight / 2;
  insert(text);
  auto track = make<Rect>(kWidth - 24, kBarHeight, kTrack);
  // The centre lies at 56 / 2 - 8 - 4 = 16, so the bar spans 12 to 20 and leaves 8 below it.
  track->y = kHeight / 2 - kBarHeight - 4;
  insert(track);
  bar_ = make<Rect>(kWidth - 24, kBarHeight, kInk);
  // Anchored at its left end, so that a growing xScale fills it rightwards from -88 instead of out
  // from the middle.
  bar_->anchorX = 0;
  bar_->x = -(kWidth - 24) / 2;
  bar_->y = track->y;
  bar_->xScale = 0;
  insert(bar_);

  // Over the whole face and never smaller than a fingertip.
  pad_ = make<Rect>(std::max(kWidth, settings::style::kFingertip), std::max(kHeight, settings::style::kFingertip));
  pad_->name = padName_;
  pad_->alpha = 0;
  pad_->isHitTestable = true;
  // Held weakly, as the button owns the pad and a strong pointer in its listener would keep both
  // alive.
  std::weak_ptr<HoldButton> self = std::static_pointer_cast<HoldButton>(shared_from_this());
  pad_->addPressListener([self](const PressEvent& e) {
    if (auto b = self.lock()) b->onPress(e);
  });
  // A tap is never a hold; it stops here so nothing beneath gets it.
  pad_->addTapListener([](const TapEvent&) { return true; });
  insert(pad_);
}

// Harmless with no hold under way, so the cover calls it both on showing and on hiding.
void HoldButton::reset() {
  if (fill_) runtime_.tweens().cancel(*fill_);
  fill_.reset();
  touch_ = 0;
  bar_->xScale = 0;
}

void HoldButton::onPress(const PressEvent& press) {
  using Phase = PressEvent::Phase;
  if (press.phase == Phase::Down) {
    // A second finger makes it no hold at all.
    if (fill_) {
      reset();
      return;
    }
    touch_ = press.touch;
    bar_->xScale = 0;
    std::weak_ptr<HoldButton> self = std::static_pointer_cast<HoldButton>(shared_from_this());
    fill_ = runtime_.tweens().to(bar_, {.xScale = 1.0}, {.time = kHoldMs, .onComplete = [self] {
                                   auto b = self.lock();
                                   if (!b) return;
                                   // The finger that held lifts on whatever the action uncovers:
                                   // it must not tap it.
                                   b->runtime_.input().cancelTap(b->touch_);
                                   // Cleared before the action runs: the action may hide the
                                   // cover, which calls reset(), and that must not cancel the
                                   // tween now completing.
                                   b->fill_.reset();
                                   b->touch_ = 0;
                                   if (b->held_) b->held_();
                                 }});
    return;
  }
  // Other fingers' events leave the hold alone; any phase but Down from the holding finger ends
  // it.
  if (fill_ && press.touch == touch_) reset();
}

std::shared_ptr<HoldButton> createHoldButton(Runtime& runtime, const std::string& padName, const std::string& label) {
  auto button = std::make_shared<HoldButton>(runtime, padName, label);
  button->build();
  return button;
}

}  // namespace nt::views
