#pragma once
// The cover laid over the whole board screen while the device passes between
// Jack and the detectives. It is opaque and takes every touch, so nothing of
// the board shows or takes a tap beneath it. Jack's cover lifts only for a
// finger held on its control (cover.hold); the detectives' for one tap on
// theirs (cover.continue); the catch-up cover of a resumed game lifts by
// itself once the game has caught up. It appears and goes within one frame:
// no fade lets a frame show half of what lies beneath.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/runtime.h"
#include "framework/shapes.h"
#include "views/cover/hold_button.h"
#include "views/screen_shift.h"

namespace nt::views {

enum class CoverKind { Jack, Detectives, CatchUp };

// "jack", "detectives" or "catchUp", as scripts' dumps say it.
const char* coverName(CoverKind kind);

class TurnCover : public Group {
 public:
  explicit TurnCover(Runtime& runtime);
  void build();

  // `news` is a line for the detectives' cover: what came to pass on
  // Jack's turn that they must hear of as they take the device (a night's
  // end); empty for none.
  void show(CoverKind kind, const std::string& news = {});
  void hide();
  // On a screen of another size the cover keeps the layout it was built
  // with, in the screen's middle, and its backdrop reaches past the new
  // screen's edges as it did past the old.
  void relayout();
  std::optional<CoverKind> kind() const { return kind_; }

  // What lifting it means; the cover is hidden by whoever answers.
  void onLift(std::function<void(CoverKind)> lift) { lift_ = std::move(lift); }

  HoldButton& hold() { return *hold_; }

 private:
  void lift();

  Runtime& runtime_;
  double builtWidth_ = 0, builtHeight_ = 0;
  std::shared_ptr<Rect> backdrop_;
  std::shared_ptr<Text> title_, subtitle_, news_;
  std::shared_ptr<HoldButton> hold_;
  GroupPtr continue_;
  std::optional<CoverKind> kind_;
  std::function<void(CoverKind)> lift_;
  BackEntry backKey_;  // while shown
};

std::shared_ptr<TurnCover> createTurnCover(Runtime& runtime);

}  // namespace nt::views
