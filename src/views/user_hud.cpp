#include "views/user_hud.h"

#include <algorithm>

#include "framework/helper.h"
#include "settings/style.h"
#include "views/map_view.h"
#include "views/refusal_text.h"
#include "views/screen_shift.h"

namespace nt::views {

namespace style = settings::style;

namespace {

// Every tap handler of the HUD consumes its tap, whatever it does with it,
// so taps on the HUD never reach the map below.
template <class Action>
TapListener consuming(Action action) {
  return [action](const TapEvent&) {
    action();
    return true;
  };
}

}  // namespace

UserHud::UserHud(Runtime& runtime, game::Controller& controller, bool replay)
    : runtime_(runtime),
      controller_(controller),
      replay_(replay),
      layout_(runtime.build().width, runtime.build().height),
      tweens_(runtime.tweens()) {
  name = "hud";
  // Drawing order: the icons and badges stand behind the band, which hides
  // the lowered row; the controls lie on top of it.
  buildIconsAndBadges();
  buildBand();
  buildTexts();
  buildTurnControls();
  buildReplayControls();
  buildTokenButtons();
  buildReason();

  back_ = image("images/backButton.png", 60, 60);
  back_->name = "hud.back";
  back_->anchorX = back_->anchorY = 0;
  back_->addTapListener(consuming([this] { goBack(); }));
  insert(back_);
  // The system's back key is this button, while the button is there to tap.
  backKey_ = runtime.backActions().push([this] {
    if (!runtime_.input().takesPart(*back_)) return false;
    goBack();
    return true;
  });

  if (replay_) {
    // Rewind starts disabled while forward starts enabled.
    debug("[createUserHud][enableRewind] Disable Rewind");
    fade(rewind_, 0.6);
  }
}

void UserHud::goBack() {
  if (replay_) controller_.toggleMovementSheet();
  else controller_.toggleEndGame();
}

std::shared_ptr<Text> UserHud::text(const std::string& content, TextSpec spec) const {
  TextStyle ts;
  ts.font = style::kFontTitle;
  ts.size = spec.size;
  ts.colour = Colour::of(spec.countColour ? style::kHudCount : style::kHudTitle);
  ts.wrapWidth = spec.wrapWidth;
  ts.align = spec.wrapWidth > 0 ? TextAlign::Centre : TextAlign::Left;
  return runtime_.newText(content, ts);
}

std::shared_ptr<Rect> UserHud::image(const std::string& path, double w, double h, double scale) const {
  auto r = Rect::image(path, w, h);
  r->xScale = r->yScale = scale;
  return r;
}

GroupPtr UserHud::labelled(const std::string& name, std::shared_ptr<Rect> icon, const std::string& label) const {
  auto group = make<Group>();
  group->name = name;
  auto caption = text(label, {8});
  const double iconHalf = icon->height() * std::abs(icon->yScale) / 2;
  caption->y = iconHalf + caption->height() / 2;
  // The icons are small for a fingertip (Quit's is 12 points wide): an
  // unseen pad makes icon and caption one target of at least 44 x 44
  // points, still clear of the neighbouring controls 50 points away.
  using settings::style::kFingertip;
  const double top = -iconHalf, bottom = caption->y + caption->height() / 2;
  auto pad = make<Rect>(std::max(kFingertip, icon->width() * std::abs(icon->xScale)),
                        std::max(kFingertip, bottom - top));
  pad->y = (top + bottom) / 2;
  pad->alpha = 0;
  pad->isHitTestable = true;
  group->insert(std::move(pad));
  group->insert(std::move(icon));
  group->insert(std::move(caption));
  return group;
}

void UserHud::debug(const std::string& message) const {
  helper::debug(message, runtime_.console(), runtime_.build().debug);
}

void UserHud::buildIconsAndBadges() {
  for (int n = 1; n <= 5; ++n) {
    auto icon = image("images/detectiveIcon" + std::to_string(n) + ".png", 30, 50);
    icon->name = "hud.detective" + std::to_string(n);
    icon->x = layout_.detectiveX(n);
    icon->y = layout_.loweredY();
    icon->alpha = 0.6;
    icon->minTapSide = HudLayout::kIconPitch;
    // On Jack's turn the icons sink behind the band; one still on its way
    // down must not select a detective for Jack's turn. Whose turn it is
    // is read once the moves still running (which may end the turn) are done.
    // Off the detectives' turn, with nothing still moving, the icon is sunk
    // behind the band and the tap is the band's.
    icon->addTapListener([this, n](const TapEvent&) {
      if (controller_.currentPlayer() != game::Side::Detective && !controller_.moveInProgress()) return false;
      controller_.finishRunningMoves();
      if (controller_.currentPlayer() == game::Side::Detective) controller_.setActiveDetective(n);
      return true;
    });
    detectives_[static_cast<std::size_t>(n - 1)] = icon;
    insert(icon);
  }
  jack_ = image("images/jackIcon.png", 30, 50);
  jack_->name = "hud.jack";
  jack_->x = layout_.jackX();
  jack_->y = layout_.raisedY();
  jack_->minTapSide = HudLayout::kIconPitch;
  // Only on Jack's turn with his piece on the board is there anything to
  // focus on: while he chooses his hideout or his crime the raised icon
  // stands over locations at the map's bottom edge, and the tap is theirs.
  jack_->addTapListener([this](const TapEvent&) {
    if (!jacksTurn() || !controller_.inPlay(game::Side::Jack)) return false;
    controller_.setFocus(game::Side::Jack);
    return true;
  });
  insert(jack_);

  carriageBadge_ = image("images/carriageToken.png", 74, 45, 0.75);
  carriageBadge_->name = "hud.carriageBadge";
  carriageBadge_->x = layout_.carriageBadgeX();
  carriageBadge_->y = jack_->y + HudLayout::kBadgeLowered;
  insert(carriageBadge_);
  alleyBadge_ = image("images/alleyToken.png", 34, 27);
  alleyBadge_->name = "hud.alleyBadge";
  alleyBadge_->x = layout_.alleyBadgeX();
  alleyBadge_->y = jack_->y + HudLayout::kBadgeLowered;
  insert(alleyBadge_);
}

void UserHud::fillBesideBand(double screenWidth) {
  // Screens wider than the band get its look to their edges: copies of it
  // side by side beneath it, so no bare background shows beside it when
  // the map is panned to its bottom edge.
  for (auto& beside : besideBand_) remove(beside.get());
  besideBand_.clear();
  for (double offset = HudLayout::kBandWidth; offset - HudLayout::kBandWidth / 2 < screenWidth / 2;
       offset += HudLayout::kBandWidth) {
    for (double side : {-1.0, 1.0}) {
      auto beside = image("images/hudBackground.png", HudLayout::kBandWidth, HudLayout::kBandHeight);
      beside->name = "hud.bandBeside";
      beside->x = layout_.centreX() + side * offset;
      beside->y = layout_.bandY();
      insert(*indexOf(band_.get()), beside);
      besideBand_.push_back(beside);
    }
  }
}

void UserHud::relayout() {
  const double w = runtime_.build().width, h = runtime_.build().height;
  const Point at = BuiltScreen{layout_.width, layout_.height}.bottomCentred(w, h);
  x = at.x;
  y = at.y;
  // The back button keeps the screen's top-left corner.
  back_->x = -at.x;
  back_->y = -at.y;
  strip_->setSize(w, HudLayout::kBandHeight);
  fillBesideBand(w);
}

void UserHud::buildBand() {
  // Taps on the band never reach the map, but the icons standing behind the
  // band take the taps on their whole picture, hidden part included: the
  // band's pictures take no taps, and this unseen strip beneath the icons
  // swallows what they leave.
  strip_ = make<Rect>(layout_.width, HudLayout::kBandHeight);
  strip_->name = "hud.strip";
  strip_->alpha = 0;
  strip_->isHitTestable = true;
  strip_->x = layout_.centreX();
  strip_->y = layout_.bandY();
  strip_->addTapListener([](const TapEvent&) { return true; });
  insert(0, strip_);

  band_ = image("images/hudBackground.png", HudLayout::kBandWidth, HudLayout::kBandHeight);
  band_->name = "hud.band";
  band_->x = layout_.centreX();
  band_->y = layout_.bandY();
  insert(band_);
  fillBesideBand(layout_.width);

  // Invisible but tappable; only its upper part lies on the screen.
  sheetArea_ = make<Rect>(120, 100);
  sheetArea_->name = "hud.sheet";
  sheetArea_->alpha = 0;
  sheetArea_->isHitTestable = true;
  sheetArea_->anchorX = 0;
  sheetArea_->x = layout_.sheetAreaLeft();
  sheetArea_->y = layout_.sheetAreaY();
  sheetArea_->addTapListener(consuming([this] { controller_.toggleMovementSheet(); }));
  insert(sheetArea_);
}

void UserHud::buildTexts() {
  auto night = text("Night", {16});
  night->name = "hud.nightLabel";
  night->anchorX = 0;
  night->x = layout_.nightLabelLeft();
  night->y = layout_.nightLabelY();
  insert(night);
  // A tally: each mark's left edge 5 points further after the label's right end.
  const double labelRight = night->x + night->width();
  for (int i = 0; i < 4; ++i) {
    auto mark = text("I", {16});
    mark->name = "hud.night" + std::to_string(i + 1);
    mark->anchorX = 0;
    mark->x = labelRight + 5 * (i + 1);
    mark->y = night->y;
    mark->alpha = 0.2;
    nightMarks_[static_cast<std::size_t>(i)] = mark;
    insert(mark);
  }

  moveCount_ = text(" ", {16});
  moveCount_->name = "hud.moveCount";
  moveCount_->x = layout_.moveCountX();
  moveCount_->y = layout_.topLineY();
  insert(moveCount_);
  hideout_ = text(" ", {16});
  hideout_->name = "hud.hideout";
  hideout_->anchorX = 0;  // grows to the right, away from the controls
  hideout_->x = layout_.hideoutLeft();
  hideout_->y = layout_.topLineY();
  insert(hideout_);
}

void UserHud::buildTurnControls() {
  nextTurn_ = image("images/nextTurnIcon.png", 50, 44, 0.8);
  nextTurn_->name = "hud.nextTurn";
  nextTurn_->x = layout_.centreX();
  nextTurn_->y = layout_.controlY();
  nextTurn_->alpha = 0.4;
  nextTurn_->minTapSide = style::kFingertip;
  nextTurn_->addTapListener(consuming([this] {
    if (enabled(*nextTurn_)) controller_.toggleCurrentPlayer();
  }));
  insert(nextTurn_);

  undo_ = labelled("hud.undo", image("images/undoIcon.png", 30, 30, 0.8), "Undo");
  undo_->x = layout_.undoX();
  undo_->y = layout_.controlY();
  undo_->alpha = 0.4;
  undo_->addTapListener(consuming([this] {
    if (!enabled(*undo_)) return;
    // Against the computer, the person's own last action goes together
    // with the computer's replies since.
    const auto& setup = controller_.setup();
    if (setup.computerJack.has_value() != setup.computerDetectives.has_value())
      controller_.undoWithReplies(setup.computerJack ? game::Side::Detective : game::Side::Jack);
    else controller_.undo();
  }));
  insert(undo_);

  quit_ = labelled("hud.quit", image("images/hideoutIcon.png", 15, 30, 0.8), "Quit");
  quit_->x = layout_.quitX();
  quit_->y = layout_.controlY();
  quit_->addTapListener(consuming([this] { controller_.toggleEndGame(); }));
  insert(quit_);
}

void UserHud::buildReplayControls() {
  play_ = image("images/playIcon.png", 50, 44, 0.8);
  play_->name = "hud.play";
  play_->x = layout_.centreX();
  play_->y = layout_.controlY();
  play_->isVisible = false;
  play_->minTapSide = style::kFingertip;
  // Its opacity tells play (1) from pause (0.6).
  play_->addTapListener(consuming([this] { controller_.autoReplay(enabled(*play_)); }));
  insert(play_);

  forward_ = labelled("hud.forward", image("images/redoIcon.png", 50, 20, 0.8), "Forward");
  forward_->x = layout_.forwardX();
  forward_->y = layout_.controlY();
  forward_->isVisible = false;
  forward_->addTapListener(consuming([this] {
    if (enabled(*forward_)) controller_.replay();
  }));
  insert(forward_);

  auto mirrored = image("images/redoIcon.png", 50, 20, 0.8);
  mirrored->xScale = -mirrored->xScale;
  rewind_ = labelled("hud.rewind", std::move(mirrored), "Rewind");
  rewind_->x = layout_.rewindX();
  rewind_->y = layout_.controlY();
  rewind_->isVisible = false;
  rewind_->addTapListener(consuming([this] {
    if (enabled(*rewind_)) controller_.rewind();
  }));
  insert(rewind_);
}

void UserHud::buildTokenButtons() {
  // Each button is a group of its image and its count text, so a tap on
  // either counts, and the two move and fade together.
  auto button = [&](const std::string& name, const std::string& path, double w, double h, double x,
                    double countRight, std::shared_ptr<Rect>& img, std::shared_ptr<Text>& count) {
    auto group = make<Group>();
    group->name = name;
    group->x = x;
    group->y = layout_.tokenY();
    img = image(path, w, h);
    img->minTapSide = style::kFingertip;  // the alley's picture is 34 x 27
    count = text("0 x", {12, true});
    count->name = name + "Count";
    // Above the button, its right edge at countRight: clear of its frame
    // and of the top line's hideout number to its left.
    count->anchorX = count->anchorY = 1;
    count->x = countRight - x;
    count->y = -h / 2 - 1;
    group->insert(img);
    group->insert(count);
    insert(group);
    return group;
  };
  carriage_ = button("hud.carriage", "images/carriageToken.png", 74, 45, layout_.carriageX(),
                     layout_.carriageCountRight(), carriageImage_, carriageCount_);
  carriage_->addTapListener(consuming([this] {
    if (!replay_ && enabled(*carriage_) && !locked_ && jacksTurn()) controller_.toggleCarriage();
  }));
  alley_ = button("hud.alley", "images/alleyToken.png", 34, 27, layout_.alleyX(), layout_.alleyX() + 34 / 2.0,
                  alleyImage_, alleyCount_);
  alley_->addTapListener(consuming([this] {
    if (!replay_ && enabled(*alley_) && jacksTurn()) controller_.toggleAlley();
  }));

  auto promptLike = [&](const std::string& name, const std::string& content) {
    auto t = text(content, {16, true, 90});
    t->name = name;
    t->x = layout_.promptX();
    t->y = layout_.promptY();
    t->alpha = 0;
    insert(t);
    return t;
  };
  prompt_ = promptLike("hud.hideoutPrompt", "Select Jacks Hideout");
  status_ = promptLike("hud.status", "");
}

void UserHud::buildReason() {
  // A plate of the band's paper hides the prompt or the token buttons
  // beneath while the reason shows; it takes no taps, so the buttons still do.
  reason_ = make<Group>();
  reason_->name = "hud.reason";
  reason_->alpha = 0;
  auto plate = make<Rect>(kReasonPlateWidth, kReasonPlateHeight, Colour::of(style::kHudPaper));
  plate->x = layout_.promptX();
  plate->y = layout_.promptY() + 4;
  reason_->insert(plate);
  reasonText_ = text(" ", {16, true, kReasonPlateWidth - 8});
  reasonText_->name = "hud.reasonText";
  reasonText_->x = layout_.promptX();
  reasonText_->y = layout_.promptY();
  reason_->insert(reasonText_);
  insert(reason_);
}

void UserHud::showThinking(bool on) {
  if (!on && !thinking_) return;
  if (!thinking_) {
    thinking_ = make<Group>();
    thinking_->name = "hud.thinking";
    // Narrower than a reason's plate: the hideout's number beside it stays in view.
    constexpr double kPlateWidth = 100;
    auto plate = make<Rect>(kPlateWidth, kReasonPlateHeight, Colour::of(style::kHudPaper));
    plate->x = layout_.promptX();
    plate->y = layout_.promptY() + 4;
    thinking_->insert(plate);
    auto line = text("Thinking...", {16, true, kPlateWidth - 8});
    line->name = "hud.thinkingText";
    line->x = layout_.promptX();
    line->y = layout_.promptY();
    thinking_->insert(line);
    // Beneath the reason's plate, so a refusal still says why over it.
    insert(indexOf(reason_.get()).value_or(children().size()), thinking_);
  }
  thinking_->isVisible = on;
}

void UserHud::showReason(std::string_view reason) {
  if (reason.empty()) return;
  reasonText_->setText(std::string(reason));
  tweens_.cancel(reason_.get(), TweenProperty::Alpha);
  reason_->alpha = 1;
  if (reasonTimer_) runtime_.timers().cancel(*reasonTimer_);
  std::weak_ptr<UserHud> self = std::static_pointer_cast<UserHud>(shared_from_this());
  reasonTimer_ = runtime_.timers().after(kReasonMs - kReasonFadeMs, [self] {
    auto hud = self.lock();
    if (!hud) return;
    hud->reasonTimer_.reset();
    hud->tweens_.to(hud->reason_, TweenProperty::Alpha, 0, {.time = kReasonFadeMs});
  });
}

void UserHud::explainRefusals(MapView& map, const std::weak_ptr<UserHud>& self) {
  connections_ += map.refusedTaps().connect([self](const RefusedTap& refused) {
    if (auto hud = self.lock()) hud->showReason(refusalText(refused.side, refused.why));
  });
}

void UserHud::replayMode(bool) {
  play_->isVisible = true;
  rewind_->isVisible = true;
  forward_->isVisible = true;
  quit_->isVisible = false;
  undo_->isVisible = false;
  nextTurn_->isVisible = false;
}

std::shared_ptr<UserHud> createUserHud(Runtime& runtime, game::Controller& controller, bool replay) {
  auto hud = std::make_shared<UserHud>(runtime, controller, replay);
  hud->listen(hud);
  return hud;
}

void UserHud::setAudience(Audience audience) { hideout_->isVisible = audience == Audience::Everyone; }

}  // namespace nt::views
