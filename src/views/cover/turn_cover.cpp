/*
 * Builds the cover once, hidden, and then only switches its texts and controls as show() and
 * hide() are called. Both controls end in lift(), which hands the kind shown to the callback and
 * hides nothing itself: HandOver answers by calling hide() and judging the game again. kind_ is
 * set exactly while the cover is up, and the back key is held for the same time. The children keep
 * the coordinates of the built size, whatever the screen becomes later.
 */
#include "views/cover/turn_cover.h"

#include <algorithm>

#include "settings/style.h"

namespace nt::views {
namespace {

const Colour kBackdrop{0.11, 0.12, 0.16, 1};
const Colour kInk{1, 1, 1, 1};
const Colour kButtonInk{0.11, 0.12, 0.16, 1};
constexpr double kTitleSize = 40;
constexpr double kSubtitleSize = 22;
constexpr double kNewsSize = 16;
constexpr double kButtonWidth = 200;
constexpr double kButtonHeight = 56;

TextStyle style(double size, Colour colour = kInk) { return {settings::style::kFontTitle, size, colour}; }

}  // namespace

const char* coverName(CoverKind kind) {
  switch (kind) {
    case CoverKind::Jack: return "jack";
    case CoverKind::Detectives: return "detectives";
    case CoverKind::CatchUp: return "catchUp";
  }
  return "";
}

TurnCover::TurnCover(Runtime& runtime) : runtime_(runtime) {}

void TurnCover::build() {
  const double w = runtime_.build().width, h = runtime_.build().height;
  builtWidth_ = w;
  builtHeight_ = h;
  name = "cover";
  isVisible = false;

  // Three screens each way: whatever the screen shows beyond the content
  // area (a letterbox, a band drawn past the edge) is covered too.
  backdrop_ = make<Rect>(3 * w, 3 * h, kBackdrop);
  backdrop_->anchorX = backdrop_->anchorY = 0;
  backdrop_->x = -w;
  backdrop_->y = -h;
  backdrop_->name = "cover.backdrop";
  // Every tap beside its control stops here: nothing beneath may get it.
  backdrop_->addTapListener([](const TapEvent&) { return true; });
  insert(backdrop_);

  title_ = runtime_.newText(" ", style(kTitleSize));
  title_->x = w / 2;
  title_->y = h / 2 - 70;
  insert(title_);
  subtitle_ = runtime_.newText(" ", style(kSubtitleSize));
  subtitle_->x = w / 2;
  subtitle_->y = h / 2 - 22;
  insert(subtitle_);
  news_ = runtime_.newText(" ", style(kNewsSize));
  news_->name = "cover.news";
  news_->x = w / 2;
  news_->y = h / 2 + 104;  // under the control, clear of it
  news_->isVisible = false;
  insert(news_);

  std::weak_ptr<TurnCover> self = std::static_pointer_cast<TurnCover>(shared_from_this());
  hold_ = createHoldButton(runtime_, "cover.hold", "Hold to show");
  hold_->x = w / 2;
  hold_->y = h / 2 + 50;
  hold_->onHeld([self] {
    if (auto c = self.lock()) c->lift();
  });
  insert(hold_);

  // Shares the hold button's place; show() makes at most one of the two visible.
  continue_ = make<Group>();
  continue_->x = w / 2;
  continue_->y = h / 2 + 50;
  continue_->insert(make<Rect>(kButtonWidth, kButtonHeight, Colour{1, 1, 1, 0.9}));
  continue_->insert(runtime_.newText("Continue", style(20, kButtonInk)));
  auto pad = make<Rect>(std::max(kButtonWidth, settings::style::kFingertip),
                        std::max(kButtonHeight, settings::style::kFingertip));
  pad->name = "cover.continue";
  pad->alpha = 0;
  pad->isHitTestable = true;
  pad->addTapListener([self](const TapEvent&) {
    if (auto c = self.lock()) c->lift();
    return true;
  });
  continue_->insert(pad);
  insert(continue_);
}

// May be called while the cover is already up, to change its kind or repeat it. A catch-up cover
// gets neither control, so only a call from outside takes it away.
void TurnCover::show(CoverKind kind, const std::string& news) {
  kind_ = kind;
  news_->setText(news.empty() ? " " : news);
  // Centred on the built width, not the present one, because relayout() moves the whole group
  // instead of its children.
  news_->x = builtWidth_ / 2;
  news_->isVisible = !news.empty();
  isVisible = true;
  // A hold begun under the previous kind must not complete under this one.
  hold_->reset();
  hold_->isVisible = kind == CoverKind::Jack;
  continue_->isVisible = kind == CoverKind::Detectives;
  switch (kind) {
    case CoverKind::Jack:
      title_->setText("Jack's turn");
      subtitle_->setText("pass the device to Jack");
      break;
    case CoverKind::Detectives:
      title_->setText("Detectives' turn");
      subtitle_->setText("pass the device");
      break;
    case CoverKind::CatchUp:
      title_->setText("Resuming the game");
      subtitle_->setText(" ");
      break;
  }
  title_->x = subtitle_->x = builtWidth_ / 2;
  // The back key on the cover does nothing, and nothing beneath hears it.
  if (!backKey_.active()) backKey_ = runtime_.backActions().push([] { return true; });
}

void TurnCover::relayout() {
  const double w = runtime_.build().width, h = runtime_.build().height;
  const Point at = BuiltScreen{builtWidth_, builtHeight_}.centred(w, h);
  x = at.x;
  y = at.y;
  backdrop_->setSize(3 * w, 3 * h);
  // Takes the group's own shift back out: with w = 600 and at.x = 60 the backdrop stands at -660
  // within the group, which is -600 on the screen, and reaches to 1200.
  backdrop_->x = -w - at.x;
  backdrop_->y = -h - at.y;
}

void TurnCover::hide() {
  kind_.reset();
  isVisible = false;
  hold_->reset();
  backKey_.release();
}

void TurnCover::lift() {
  // The kind is passed by value, so the callback may call hide(), which empties kind_, and still
  // use it. Once the cover is hidden a late call does nothing.
  if (kind_ && lift_) lift_(*kind_);
}

std::shared_ptr<TurnCover> createTurnCover(Runtime& runtime) {
  auto cover = std::make_shared<TurnCover>(runtime);
  cover->build();
  return cover;
}

}  // namespace nt::views
