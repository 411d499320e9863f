#pragma once
// The markers' part for the controller's tests, as the views play it
// (views/marker_motion.cpp, held to the same timings by the views' tests):
// six plain containers that travel, fade, go back and wait beside the board
// as the controller's piece events say, and report each journey's arrival,
// so that a move here is made in the frame it is made in the app.
#include <array>
#include <memory>

#include "framework/display_object.h"
#include "framework/landing_tweens.h"
#include "game/controller.h"

namespace nt::game::testing {

class MarkerStandIn {
 public:
  MarkerStandIn(Runtime& runtime, Controller& controller);
  MarkerStandIn(const MarkerStandIn&) = delete;
  MarkerStandIn& operator=(const MarkerStandIn&) = delete;

  const std::shared_ptr<Container>& of(const PieceId& piece) const;

 private:
  void park();

  Controller& controller_;
  std::shared_ptr<Container> jack_;
  std::array<std::shared_ptr<Container>, 5> detectives_;
  LandingTweens tweens_;
  Connections connections_;
};

}  // namespace nt::game::testing
