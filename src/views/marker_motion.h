#pragma once
// The markers move themselves: each follows the controller's news of its
// piece (a journey, a fade, an undone move, a night's parking) and tells the
// controller when a journey has arrived. One set of landing tweens holds
// them all, so that when the controller lands whatever is still running
// every piece comes to its end in the order the frames would have brought.
#include "framework/landing_tweens.h"
#include "framework/runtime.h"
#include "framework/signal.h"
#include "game/controller.h"
#include "views/marker.h"

namespace nt::views {

class MarkerMotion {
 public:
  MarkerMotion(Runtime& runtime, game::Controller& controller, MarkerSet markers);
  MarkerMotion(const MarkerMotion&) = delete;
  MarkerMotion& operator=(const MarkerMotion&) = delete;

 private:
  void onTravels(const game::PieceTravels& e);
  void onFades(const game::PieceFades& e);
  void onReturns(const game::PieceReturns& e);

  game::Controller& controller_;
  MarkerSet markers_;
  LandingTweens tweens_;
  Connections connections_;  // dropped before the tweens, whose completions call the controller
};

}  // namespace nt::views
