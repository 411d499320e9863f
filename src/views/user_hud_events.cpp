// The HUD's answers to the controller's events: fades, raises and drops,
// the turn layout, the token slide and the detective selection.
#include <cmath>
#include <type_traits>

#include "views/controller_listener.h"
#include "views/hud_move_count.h"
#include "views/user_hud.h"

namespace nt::views {

namespace {

constexpr double kFadeMs = 100;
constexpr double kRaiseMs = 200;
constexpr double kDropMs = 100;
// The token buttons slide out of the way at the turn change, the alley last.
constexpr double kCarriageSlideMs = 100;
constexpr double kAlleySlideMs = 200;

// Where an element stands is compared with a little slack: positions are
// sums of layout offsets and tweens land exactly, but sums need not be.
bool standsAt(double position, double target) { return std::abs(position - target) < 1e-6; }

}  // namespace

void UserHud::fade(const DisplayObjectPtr& element, double to, double delay) {
  TweenOptions options;
  options.time = kFadeMs;
  options.delay = delay;
  tweens_.to(element, TweenProperty::Alpha, to, std::move(options));
}

void UserHud::moveY(const DisplayObjectPtr& element, double to, double ms, std::function<void()> done) {
  TweenOptions options;
  options.time = ms;
  options.onComplete = std::move(done);
  tweens_.to(element, TweenProperty::Y, to, std::move(options));
}

void UserHud::listen(const std::weak_ptr<UserHud>& self) {
  using namespace game;
  auto& c = connections_;
  // Fades of a control to its enabled (1) or disabled look.
  auto onFade = [&]<class E>(std::type_identity<E>, GroupPtr UserHud::*group, std::shared_ptr<Rect> UserHud::*rect,
                             double disabled, std::string enableLine, std::string disableLine) {
    c += listenTo(controller_, self, [group, rect, disabled, enableLine, disableLine](UserHud& hud, const E& e) {
      if (!enableLine.empty()) hud.debug(e.enabled ? enableLine : disableLine);
      DisplayObjectPtr target = group ? DisplayObjectPtr(hud.*group) : DisplayObjectPtr(hud.*rect);
      hud.fade(target, e.enabled ? 1 : disabled);
    });
  };

  onFade(std::type_identity<ToggleUndo>{}, &UserHud::undo_, nullptr, 0.4, "[createUserHud][enableUndo] Enable Undo ",
         "[createUserHud][enableUndo] Disable Undo ");
  onFade(std::type_identity<ToggleEndTurn>{}, nullptr, &UserHud::nextTurn_, 0.4,
         "[createUserHud][enableNextTurn] Enable end move button",
         "[createUserHud][enableNextTurn] Disable end move button");
  onFade(std::type_identity<EnableReplay>{}, &UserHud::forward_, nullptr, 0.6,
         "[createUserHud][enableReplay] Enable Replay", "[createUserHud][enableReplay] Disable Replay");
  onFade(std::type_identity<EnableRewind>{}, &UserHud::rewind_, nullptr, 0.6,
         "[createUserHud][enableRewind] Enable Rewind", "[createUserHud][enableRewind] Disable Rewind");
  onFade(std::type_identity<EnableAlley>{}, &UserHud::alley_, nullptr, 0.4, "", "");

  c += listenTo(controller_, self, [](UserHud& hud, const EnableCarriage& e) {
    hud.fade(hud.carriage_, e.enabled ? 1 : 0.4);
    hud.locked_ = false;
  });
  c += listenTo(controller_, self, [](UserHud& hud, const LockCarriage& e) { hud.locked_ = e.enabled; });

  c += listenTo(controller_, self, [](UserHud& hud, const EnableAutoPlay& e) {
    // At once: the play/pause button's opacity is what its tap reads.
    hud.tweens_.cancel(hud.play_.get(), TweenProperty::Alpha);
    hud.play_->setFillImage(e.enabled ? "images/playIcon.png" : "images/pauseIcon.png");
    hud.play_->alpha = e.enabled ? 1 : 0.6;
  });

  c += listenTo(controller_, self, [](UserHud& hud, const EnableDetective& e) {
    hud.debug(std::string("[createUserHud][enableDetective] ") + (e.enabled ? "Enable" : "Disable") + " Detective " +
              std::to_string(e.detective));
    if (e.detective < 1 || e.detective > 5) return;
    hud.fade(hud.detectives_[static_cast<std::size_t>(e.detective - 1)], e.enabled ? 1 : 0.6);
  });

  c += listenTo(controller_, self, [](UserHud& hud, const ToggleCarriage& e) {
    hud.showToken(hud.carriageImage_, "images/carriageToken", hud.carriageBadge_, e.enabled);
  });
  c += listenTo(controller_, self, [](UserHud& hud, const ToggleAlley& e) {
    hud.showToken(hud.alleyImage_, "images/alleyToken", hud.alleyBadge_, e.enabled);
  });
  c += listenTo(controller_, self, [](UserHud& hud, const SetCarriageCount& e) {
    hud.carriageCount_->setText(std::to_string(e.count) + " x");
  });
  c += listenTo(controller_, self,
                [](UserHud& hud, const SetAlleyCount& e) { hud.alleyCount_->setText(std::to_string(e.count) + " x"); });
  c += listenTo(controller_, self, [](UserHud& hud, const ToggleTokens& e) { hud.tokenSlide(e.enabled); });

  c += listenTo(controller_, self, [](UserHud& hud, const ToggleHideoutSelect& e) {
    hud.debug(e.enabled ? "[createUserHud][enableHideoutSelect] Show Select Hideout Text"
                        : "[createUserHud][enableHideoutSelect] Hide Select Hideout Text");
    hud.fade(hud.prompt_, e.enabled ? 1 : 0);
  });
  c += listenTo(controller_, self, [](UserHud& hud, const SearchAnswer& e) {
    switch (e.answer) {
      case SearchAnswer::Answer::NoClue: hud.showReason("No clue here"); break;
      case SearchAnswer::Answer::NoOneHere: hud.showReason("No one here"); break;
      case SearchAnswer::Answer::ClueFound: hud.showReason("A clue!"); break;
    }
  });
  c += listenTo(controller_, self, [](UserHud& hud, const SetHideout& e) {
    const std::string hideout = std::to_string(e.hideout);
    hud.debug("[createUserHud][setHideout] Set Hideout " + hideout);
    hud.hideout_->setText(hideout);
  });
  c += listenTo(controller_, self, [](UserHud& hud, const SetNight& e) {
    hud.debug("[createUserHud][setNight] Set Night " + std::to_string(e.night));
    hud.setNight(e.night);
  });
  c += listenTo(controller_, self, [](UserHud& hud, const SetMoveCount& e) {
    hud.debug("[createUserHud][setMoveCount] Set Move Count " + std::to_string(e.count));
    hud.moveCount_->setText(moveCountText(e.count));
  });
  c += listenTo(controller_, self, [](UserHud& hud, const ToggleCurrentPlayer& e) { hud.turnLayout(e.isJack); });
  c += listenTo(controller_, self, [](UserHud& hud, const ToggleDetective& e) {
    hud.debug("[createUserHud][toggleDetective] Toggle Detective " + std::to_string(e.detective));
    hud.selectDetective(e.detective);
  });
}

void UserHud::showToken(const std::shared_ptr<Rect>& button, const std::string& imageBase,
                        const DisplayObjectPtr& badge, bool selected) {
  button->setFillImage(imageBase + (selected ? "Hover.png" : ".png"));
  if (selected) moveY(badge, jack_->y + HudLayout::kBadgeRaised, kRaiseMs);
  else moveY(badge, jack_->y + HudLayout::kBadgeLowered, kDropMs);
}

void UserHud::dropBadges() {
  moveY(carriageBadge_, jack_->y + HudLayout::kBadgeLowered, kDropMs);
  moveY(alleyBadge_, jack_->y + HudLayout::kBadgeLowered, kDropMs);
}

void UserHud::tokenSlide(bool enabled) {
  const double target = layout_.tokenY() + (enabled ? 0 : HudLayout::kTokenSlide);
  debug(enabled ? "[createUserHud][enableTokens] Enable Tokens" : "[createUserHud][enableTokens] Disabled Tokens");
  // Only the carriage button is compared, where it stands now (part way
  // through a slide if one runs); the alley button follows it.
  if (!standsAt(carriage_->y, target)) {
    debug("[createUserHud][enableTokens] Adjust Tokens Y Location");
    // Slid out, the count texts would still peek over the screen's bottom
    // edge on some screens: the buttons are hidden once they are down and
    // shown again as they start back up.
    auto hideWhenDown = [this, target](const DisplayObjectPtr& button) -> std::function<void()> {
      if (!standsAt(target, layout_.tokenY() + HudLayout::kTokenSlide)) return nullptr;
      std::weak_ptr<DisplayObject> ref = button;
      return [ref, target] {
        if (auto b = ref.lock(); b && standsAt(b->y, target)) b->isVisible = false;
      };
    };
    carriage_->isVisible = alley_->isVisible = true;
    moveY(carriage_, target, kCarriageSlideMs, hideWhenDown(carriage_));
    moveY(alley_, target, kAlleySlideMs, hideWhenDown(alley_));
  } else if (auto away = tweens_.heading(carriage_.get(), TweenProperty::Y); away && !standsAt(*away, target)) {
    // A slide the other way begun in this same frame has not moved them
    // yet; stopped, both stay where the latest slide wants them.
    tweens_.cancel(carriage_.get(), TweenProperty::Y);
    tweens_.cancel(alley_.get(), TweenProperty::Y);
    carriage_->isVisible = alley_->isVisible = enabled;
  }
  dropBadges();
}

void UserHud::turnLayout(bool isJack) {
  if (isJack) {
    debug("[createUserHud][toggleCurrentPlayer] Set HUD for Jack");
    tokenSlide(true);
    for (auto& icon : detectives_) moveY(icon, layout_.loweredY(), kRaiseMs);
    moveY(jack_, layout_.raisedY(), kRaiseMs);
    // Gone at once: the token buttons come back up where it stands.
    tweens_.cancel(status_.get(), TweenProperty::Alpha);
    status_->alpha = 0;
    return;
  }
  debug("[createUserHud][toggleCurrentPlayer] Set HUD for Detectives");
  status_->setText(controller_.isReplay() ? "Watching Replay" : "Select Detectives");
  for (auto& icon : detectives_) {
    tweens_.cancel(icon.get(), TweenProperty::Alpha);
    icon->alpha = 0.6;
  }
  tokenSlide(false);
  for (auto& icon : detectives_) moveY(icon, layout_.raisedY(), kRaiseMs);
  moveY(jack_, layout_.loweredY(), kRaiseMs);
  // Only once both token buttons are out of its way.
  fade(status_, 1, kAlleySlideMs);
}

bool UserHud::isSelected(const DisplayObject& icon) const {
  // An icon still rising to the selected height counts as selected, so that
  // picking another detective within the rise lowers it all the same.
  const auto heading = tweens_.heading(&icon, TweenProperty::Y);
  return heading ? standsAt(*heading, layout_.selectedY()) : standsAt(icon.y, layout_.selectedY());
}

void UserHud::selectDetective(int target) {
  if (target >= 1 && target <= 5) {
    for (int n = 1; n <= 5; ++n) {
      auto& icon = detectives_[static_cast<std::size_t>(n - 1)];
      if (n == target) moveY(icon, layout_.selectedY(), kRaiseMs);
      else if (isSelected(*icon)) moveY(icon, layout_.raisedY(), kRaiseMs);
    }
  }
  controller_.setFocus(game::Side::Detective);
  if (controller_.isReplay()) return;  // the status line keeps "Watching Replay"
  status_->setText(controller_.inPlay(game::Side::Detective) ? "Move or Search" : "Place Detectives");
}

void UserHud::setNight(int night) {
  // A tally that only ever lights up: marks past `night` keep what they have.
  for (int i = 0; i < night && i < 4; ++i) {
    tweens_.cancel(nightMarks_[static_cast<std::size_t>(i)].get(), TweenProperty::Alpha);
    nightMarks_[static_cast<std::size_t>(i)]->alpha = 1;
  }
}

}  // namespace nt::views
