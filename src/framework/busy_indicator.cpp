/*
 * Builds a veil, a ring of dots and a caption as one hidden group on the stage, then shows, moves
 * and turns that same group for each piece of work. The veil takes the taps and passes one on to
 * the work's finish callback if it has given one. Hiding clears callback and caption, so the next
 * work starts with neither.
 */
#include "framework/busy_indicator.h"

#include <cmath>
#include <utility>

#include "framework/shapes.h"
#include "settings/style.h"

namespace nt {

namespace {

constexpr double kCaptionBelow = 40;  // from the spinner's centre to the caption's

}  // namespace

BusyIndicator::BusyIndicator(Group& stage, double width, double height, std::shared_ptr<const TextMeasurer> measurer)
    : width_(width), height_(height) {
  view_ = make<Group>();
  view_->name = "busy";
  view_->isVisible = false;
  auto veil = make<Rect>(width, height, Colour{0, 0, 0, 1});
  veil_ = veil;
  veil->name = "busy.veil";
  veil->anchorX = veil->anchorY = 0;
  veil->alpha = 0.25;
  veil->addTapListener([this](const TapEvent&) {
    // Taken once: the work may show the indicator again with a tap of its own.
    if (auto finish = std::exchange(finish_, {})) finish();
    // Taken even when there is nothing to finish, so the tap goes no further.
    return true;
  });
  view_->insert(veil);
  spinner_ = make<Group>();
  for (int i = 0; i < 8; ++i) {
    auto dot = make<Circle>(3.5, Colour{1, 0.85, 0.55, 1});
    const double a = i * M_PI / 4;
    dot->x = 16 * std::cos(a);
    dot->y = 16 * std::sin(a);
    // The dots brighten around the ring, from 0.25 at the first to 1 at the eighth, which makes
    // the turning visible.
    dot->alpha = 0.25 + 0.75 * i / 7.0;
    spinner_->insert(dot);
  }
  view_->insert(spinner_);
  TextStyle style;
  style.font = settings::style::kFontTitle;
  style.size = 16;
  style.colour = Colour{1, 0.85, 0.55, 1};
  caption_ = std::make_shared<Text>("", style, std::move(measurer));
  caption_->name = "busy.caption";
  view_->insert(caption_);
  stage.insert(view_);
  resize(width, height);
}

void BusyIndicator::resize(double width, double height) {
  width_ = width;
  height_ = height;
  veil_->setSize(width, height);
  spinner_->x = width / 2;
  spinner_->y = height / 2;
  caption_->x = width / 2;
  caption_->y = height / 2 + kCaptionBelow;
}

void BusyIndicator::setCaption(const std::string& text) {
  caption_->setText(text);
  caption_->x = width_ / 2;
}

void BusyIndicator::show() {
  shown_ = true;
  view_->isVisible = true;
  // Whatever was inserted into the stage since would otherwise lie over the veil.
  if (auto p = view_->parent()) p->toFront(view_.get());
}

void BusyIndicator::hide() {
  shown_ = false;
  view_->isVisible = false;
  // A finish callback may itself call hide(): the tap listener has already moved it out of here,
  // so this does not destroy it while it runs.
  finish_ = {};
  setCaption("");
}

void BusyIndicator::step(double frameMs) {
  // 0.36 degrees a millisecond is one turn a second, 6 degrees in a frame of a sixtieth.
  if (shown_) spinner_->rotation = std::fmod(spinner_->rotation + frameMs * 0.36, 360.0);
}

}  // namespace nt
