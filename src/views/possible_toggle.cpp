/*
 * Builds a round button from two circles of one size and a question mark, with the second circle
 * visible only while the aid is on. It does not subscribe to the aid, so its look changes only
 * when update() is called.
 */
#include "views/possible_toggle.h"

#include "settings/style.h"

namespace nt::views {

namespace {

const Colour kOff{0.2, 0.2, 0.25, 0.75};
const Colour kOn{0.95, 0.75, 0.2, 0.95};

}  // namespace

PossibleToggle::PossibleToggle(Runtime& runtime, PossibleAid& aid, std::function<void(bool)> chosen)
    : runtime_(runtime), aid_(aid), chosen_(std::move(chosen)) {
  name = "possibleToggle";
  face_ = make<Circle>(kRadius, kOff);
  lit_ = make<Circle>(kRadius, kOn);
  for (auto& c : {face_, lit_}) {
    c->x = kRadius;
    c->y = kRadius;
    insert(c);
  }
  face_->name = "hud.possible";
  face_->minTapSide = settings::style::kFingertip;
  face_->isHitTestable = true;
  TextStyle ts;
  ts.font = settings::style::kFontTitle;
  ts.size = 24;
  ts.colour = Colour{1, 1, 1, 1};
  auto mark = runtime_.newText("?", ts);
  mark->x = kRadius;
  mark->y = kRadius;
  insert(mark);
  face_->addTapListener([this](const TapEvent&) {
    if (!aid_.offered()) return false;
    // The aid is switched before on() is read again, so the callback gets the state after the tap.
    aid_.setOn(!aid_.on());
    if (chosen_) chosen_(aid_.on());
    return true;
  });
  relayout();
  update();
}

void PossibleToggle::update() {
  isVisible = aid_.offered();
  lit_->isVisible = aid_.on();
}

void PossibleToggle::relayout() {
  // The circles' centres sit kRadius inside the group, so x is the control's left edge: 480 - 10 -
  // 40 = 430 on a screen 480 wide.
  x = runtime_.build().width - kMargin - 2 * kRadius;
  y = kMargin;
}

std::shared_ptr<PossibleToggle> createPossibleToggle(Runtime& runtime, PossibleAid& aid,
                                                     std::function<void(bool)> chosen) {
  return make<PossibleToggle>(runtime, aid, std::move(chosen));
}

}  // namespace nt::views
