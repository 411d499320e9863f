#pragma once
// The one shape of every overlay that puts a two-way choice over the whole
// screen: a veil, the upper option above the middle, "or" between two short
// lines at the middle, the lower option below it, and over each option an
// unseen pad, its text's box with a margin and at least a fingertip wide and
// high. Only a tap on a pad chooses; the veil swallows every other tap. The
// group's opacity is its whole visible state: 0 hidden, anything above 0
// shown, also mid-fade.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/display_object.h"
#include "framework/runtime.h"
#include "framework/shapes.h"
#include "framework/signal.h"
#include "framework/tweens.h"

namespace nt::views {

inline constexpr double kVeilOpacity = 0.85;
inline constexpr double kFadeMs = 80;
// A shown overlay makes no choice for this long after it was asked for: the
// second tap of a double tap on the button that opened it comes within it.
inline constexpr double kChoiceHoldOffMs = 300;

// What sets one overlay apart from another.
struct TwoChoiceTexts {
  std::string groupName;      // "overlay.<kind>", for scripts and tests
  std::string upperLabel;
  std::string lowerLabel;
  std::string upperAreaName;  // the option pads' names
  std::string lowerAreaName;
  std::string showLine;       // debug lines of the toggle
  std::string hideLine;
  double veilOpacity = kVeilOpacity;
  // How far below the middle the choice stands, leaving room above it for
  // more of the question (New Game's seats).
  double shiftDown = 0;
};

class TwoChoiceOverlay : public Group {
 public:
  using Choice = std::function<void(TwoChoiceOverlay&)>;

  // Made hidden, laid out over the content area of `runtime.build()`.
  TwoChoiceOverlay(Runtime& runtime, TwoChoiceTexts texts);

  // Hides a shown overlay and shows a hidden one, judged by the opacity at
  // this moment: a fade started earlier in the same frame has not moved it
  // yet, so two requests in one frame on a hidden overlay both show it.
  // True when this request shows it.
  bool toggleOverlay();
  bool isOpen() const { return alpha > 0; }
  // Neither fading in nor out: asked for in this frame, it is still on its way.
  bool settled() const { return !fade_ || !runtime_.tweens().running(*fade_); }
  // Whether a tap on it may choose now: once fully shown, kChoiceHoldOffMs
  // after it was asked for, and not yet closing. Other controls laid over
  // it follow the same.
  bool takesChoices() const;

  // What a tap on each option's pad does. Every tap on a shown overlay is
  // consumed, and one beside both pads chooses nothing;
  // it chooses only from kChoiceHoldOffMs after the overlay was asked for,
  // once fully shown, and once a request has started to hide it taps do
  // nothing more, so one tap is one choice although the fade-out still
  // takes taps for 80 ms.
  void onUpper(Choice choice) { upperChoice_ = std::move(choice); }
  void onLower(Choice choice) { lowerChoice_ = std::move(choice); }
  // An option chosen as a tap on its pad chooses it (for a player that is
  // not a person), under the same terms; true when the choice was made.
  bool chooseUpper() { return choose(upperChoice_); }
  bool chooseLower() { return choose(lowerChoice_); }

  // What the back key means while the overlay is shown: nothing, where the
  // choice is the player's to make (and nothing beneath gets the key
  // either); the upper option, as a tap on it would choose it; or closing
  // the overlay with no choice made.
  enum class Back { Nothing, Upper, Close };
  void onBack(Back back) { back_ = back; }

  Text& upperText() { return *upper_; }
  Text& lowerText() { return *lower_; }
  const Rect& veil() const { return *veil_; }
  const Rect& upperPad() const { return *upperPad_; }
  const Rect& lowerPad() const { return *lowerPad_; }
  // A new upper label, centred again on the content area.
  void setUpperLabel(std::string label);
  // Places the choices in the middle of the screen's new size, the veil
  // over the whole of it; open or closed, it stays so.
  void relayout();

  // A small word beside one option (the choice made last time, say); an
  // empty text takes it away.
  void setNote(bool byUpper, const std::string& note);
  const Text* note() const { return note_.get(); }

  void debug(const std::string& line) const;

  // Holds a listener's connection for as long as the overlay lives.
  void keep(Connection connection) { connections_ += std::move(connection); }

 private:
  // True when the choice was made.
  bool choose(const Choice& choice);
  bool tapOn(const Choice& choice);
  bool goBack();

  Runtime& runtime_;
  TwoChoiceTexts texts_;
  double builtWidth_, builtHeight_;  // the screen it was laid out for
  std::shared_ptr<Rect> veil_;
  std::shared_ptr<Text> upper_;
  std::shared_ptr<Text> lower_;
  std::shared_ptr<Rect> upperPad_;
  std::shared_ptr<Rect> lowerPad_;
  std::shared_ptr<Text> note_;
  Choice upperChoice_;
  Choice lowerChoice_;
  std::optional<TweenId> fade_;
  bool closing_ = false;
  double shownAt_ = 0;  // game time of the request that showed it
  Back back_ = Back::Nothing;
  BackEntry backKey_;  // while shown
  Connections connections_;
};

using TwoChoiceOverlayPtr = std::shared_ptr<TwoChoiceOverlay>;

}  // namespace nt::views
