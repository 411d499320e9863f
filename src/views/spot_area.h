#pragma once
// The invisible tap area on a JackSpot or a DetectiveSpot. It rests at
// opacity 0 filled with the invalid image, flashes after a tap and, on a
// JackSpot, draws the token the game's model says the spot shows.
#include <functional>
#include <memory>
#include <string>

#include "framework/shapes.h"
#include "framework/tweens.h"
#include "game/jack_spot_tokens.h"
#include "game/move.h"

namespace nt::views {

enum class SpotKind { Jack, Detective };

class SpotArea : public Rect {
 public:
  static constexpr double kJackSize = 48;
  static constexpr double kDetectiveSize = 32;
  static constexpr double kFlashFadeMs = game::kTapFlashMs / 2;  // in, then out
  static constexpr double kRestoreFadeMs = 40;  // the token coming back after a flash
  static constexpr double kTokenFadeMs = 80;    // a placement, a clear, an undo to empty

  static std::string imageFor(const std::string& tokenName);  // "images/tokens/<name>Token.png"

  SpotArea(SpotKind kind, int id, Point position);

  SpotKind kind() const { return kind_; }
  int id() const { return id_; }
  // The token drawn (the one shown once a running flash is over).
  const game::TokenState& shown() const { return shown_; }

  // How a change of the spot's token is drawn: a placement fades the token
  // in, a clear fades the area out, an undo changes the picture and fades
  // out only when nothing is left. `change` is the model's count of changes
  // of this spot: one the area has drawn already is not drawn again (a
  // placement on a protected token changes nothing). While a flash runs only
  // the state is taken; the flash's end shows whatever the spot then holds.
  enum class TokenChange { Placed, Cleared, Undone };
  void showToken(const game::TokenState& now, std::uint64_t change, TokenChange how, Tweens& tweens);

  // While Jack's secret is kept, his own trail tokens are drawn as nothing:
  // only the public ones (crime scenes, clues found) show. The change is
  // drawn at once, with no fade.
  void hideSecret(bool hidden, Tweens& tweens);
  bool secretHidden() const { return secretHidden_; }

  // Up over 80 ms and down over 80 ms, then the token (if any) back over
  // 40 ms; `onEnd` runs when the flash is over. A new flash replaces a
  // running one, whose `onEnd` is dropped.
  void flash(bool valid, Tweens& tweens, std::function<void()> onEnd);
  // Ends a running flash at once, as if its time were up.
  void finishFlash(Tweens& tweens);
  bool flashing() const { return flashing_; }

 private:
  void endFlash(Tweens& tweens);
  // What may be drawn of a token state for the eyes looking now.
  std::optional<game::TokenType> visible(const game::TokenState& state) const;
  void fadeTo(double alpha, double ms, Tweens& tweens, std::function<void()> then = {});

  SpotKind kind_;
  int id_;
  game::TokenState shown_;
  std::uint64_t drawnChange_ = 0;
  bool flashing_ = false;
  bool secretHidden_ = false;
  std::function<void()> onFlashEnd_;
};

using SpotAreaPtr = std::shared_ptr<SpotArea>;

}  // namespace nt::views
