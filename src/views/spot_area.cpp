/*
 * Shows a spot's state through one fill image and one opacity. shown_ holds the latest token
 * state, and a running flash owns the picture: showToken() and hideSecret() then only record what
 * changed, and endFlash() draws the result. Fades go through fadeTo(), which cancels the area's
 * earlier tween first.
 */
#include "views/spot_area.h"

namespace nt::views {

namespace {
const std::string kInvalid = "invalid";
const std::string kValid = "valid";
}  // namespace

std::string SpotArea::imageFor(const std::string& tokenName) { return "images/tokens/" + tokenName + "Token.png"; }

SpotArea::SpotArea(SpotKind kind, int id, Point position)
    : Rect(kind == SpotKind::Jack ? kJackSize : kDetectiveSize, kind == SpotKind::Jack ? kJackSize : kDetectiveSize),
      kind_(kind),
      id_(id) {
  name = (kind == SpotKind::Jack ? "jack:" : "detective:") + std::to_string(id);
  x = position.x;
  y = position.y;
  alpha = 0;
  isHitTestable = true;  // invisible at rest, yet it takes taps
  setFillImage(imageFor(kInvalid));
}

void SpotArea::fadeTo(double target, double ms, Tweens& tweens, std::function<void()> then) {
  tweens.cancelTarget(this);
  TweenTo to;
  to.alpha = target;
  TweenOptions options;
  options.time = ms;
  options.onComplete = std::move(then);
  // shared_from_this() needs the area to be owned by a shared_ptr already, so no fade can start in
  // the constructor.
  tweens.to(shared_from_this(), to, std::move(options));
}

std::optional<game::TokenType> SpotArea::visible(const game::TokenState& state) const {
  if (secretHidden_ && state.token == game::TokenType::Jack) return std::nullopt;
  return state.token;
}

void SpotArea::hideSecret(bool hidden, Tweens& tweens) {
  if (hidden == secretHidden_) return;
  secretHidden_ = hidden;
  if (flashing_) return;  // the flash's end draws what may be seen
  // A fade still running would overwrite the alpha set below.
  tweens.cancelTarget(this);
  const auto token = visible(shown_);
  setFillImage(imageFor(token ? game::tokenName(*token) : kInvalid));
  alpha = token ? 1 : 0;
}

void SpotArea::showToken(const game::TokenState& now, std::uint64_t change, TokenChange how, Tweens& tweens) {
  if (change == drawnChange_) return;
  drawnChange_ = change;
  const auto before = visible(shown_);
  shown_ = now;
  if (flashing_) return;
  if (secretHidden_) {
    // Only what the detectives may see is drawn, and only its changes.
    const auto after = visible(now);
    // A Jack token placed on an empty spot while the secret is kept gives nothing before and
    // nothing after, so no fade gives it away.
    if (after == before) return;
    if (after) {
      setFillImage(imageFor(game::tokenName(*after)));
      fadeTo(1, kTokenFadeMs, tweens);
    } else {
      setFillImage(imageFor(kInvalid));
      fadeTo(0, kTokenFadeMs, tweens);
    }
    return;
  }
  switch (how) {
    case TokenChange::Placed:
      if (!now.token) return;
      setFillImage(imageFor(game::tokenName(*now.token)));
      fadeTo(1, kTokenFadeMs, tweens);
      break;
    case TokenChange::Undone:
      if (now.token) {
        // The area already shows a token; only its picture changes.
        setFillImage(imageFor(game::tokenName(*now.token)));
        break;
      }
      [[fallthrough]];
    case TokenChange::Cleared:
      setFillImage(imageFor(kInvalid));
      fadeTo(0, kTokenFadeMs, tweens);
      break;
  }
}

void SpotArea::flash(bool valid, Tweens& tweens, std::function<void()> onEnd) {
  flashing_ = true;
  onFlashEnd_ = std::move(onEnd);
  setFillImage(imageFor(valid ? kValid : kInvalid));
  auto self = std::weak_ptr<SpotArea>(std::static_pointer_cast<SpotArea>(shared_from_this()));
  // The area is held weakly but the tweens by plain pointer, so the Tweens object must outlive the
  // flash.
  Tweens* tw = &tweens;
  fadeTo(1, kFlashFadeMs, tweens, [self, tw] {
    if (auto area = self.lock())
      area->fadeTo(0, kFlashFadeMs, *tw, [self, tw] {
        if (auto a = self.lock()) a->endFlash(*tw);
      });
  });
}

void SpotArea::finishFlash(Tweens& tweens) {
  if (!flashing_) return;
  tweens.cancelTarget(this);
  alpha = 0;
  endFlash(tweens);
}

void SpotArea::endFlash(Tweens& tweens) {
  flashing_ = false;
  // Both ways here leave alpha at 0, so the picture is swapped unseen before it fades in.
  if (const auto token = visible(shown_)) {
    setFillImage(imageFor(game::tokenName(*token)));
    fadeTo(1, kRestoreFadeMs, tweens);
  } else {
    setFillImage(imageFor(kInvalid));  // the resting fill
  }
  // The callback is moved out and the member emptied before the call, so a callback that starts
  // another flash can store its own onEnd without losing it.
  if (auto done = std::move(onFlashEnd_)) {
    onFlashEnd_ = nullptr;
    done();
  }
}

}  // namespace nt::views
