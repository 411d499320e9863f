#pragma once
// The invisible tap area on a JackSpot or a DetectiveSpot. It rests at
// opacity 0 filled with the invalid image, flashes after a tap and, on a
// JackSpot, shows the token the game has put there.
#include <functional>
#include <memory>
#include <string>

#include "framework/shapes.h"
#include "framework/tweens.h"
#include "game/controller.h"
#include "views/spot_tokens.h"

namespace nt::views {

enum class SpotKind { Jack, Detective };

class SpotArea : public Rect {
 public:
  static constexpr double kJackSize = 48;
  static constexpr double kDetectiveSize = 32;
  static constexpr double kFlashFadeMs = 80;    // each way, so a flash lasts 160 ms
  static constexpr double kRestoreFadeMs = 40;  // the token coming back after a flash
  static constexpr double kTokenFadeMs = 80;    // a placement, a clear, an undo to empty

  static std::string imageFor(const std::string& tokenName);  // "images/tokens/<name>Token.png"

  SpotArea(SpotKind kind, int id, Point position);

  SpotKind kind() const { return kind_; }
  int id() const { return id_; }
  const SpotTokens& tokens() const { return tokens_; }
  // What the controller reads of a tapped area.
  game::SpotTap asTap() const { return {id_, tokens_.token()}; }

  // The controller's token events, shown. While a flash runs only the state
  // changes; the flash's end shows whatever the area then holds.
  void placeToken(game::TokenType type, Tweens& tweens);
  void clearToken(Tweens& tweens);
  bool undoToken(Tweens& tweens);

  // Up over 80 ms and down over 80 ms, then the token (if any) back over
  // 40 ms; `onEnd` runs when the flash is over. A new flash replaces a
  // running one, whose `onEnd` is dropped.
  void flash(bool valid, Tweens& tweens, std::function<void()> onEnd);
  // Ends a running flash at once, as if its time were up.
  void finishFlash(Tweens& tweens);
  bool flashing() const { return flashing_; }

 private:
  void endFlash(Tweens& tweens);
  void fadeTo(double alpha, double ms, Tweens& tweens, std::function<void()> then = {});

  SpotKind kind_;
  int id_;
  SpotTokens tokens_;
  bool flashing_ = false;
  std::function<void()> onFlashEnd_;
};

using SpotAreaPtr = std::shared_ptr<SpotArea>;

}  // namespace nt::views
