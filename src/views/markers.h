#pragma once
// The six pieces: the Jack marker and the five detective markers, each a
// clipping container with the piece's picture and an invisible hit circle
// at its foot. Once the controller exists, answerTaps hands a tap on the
// circle to it (Controller::tapPiece), which may let it through to the spot
// beneath.
#include <array>

#include "framework/runtime.h"
#include "game/controller.h"
#include "views/marker.h"

namespace nt::views {

struct MarkerLook {
  static constexpr double kWidth = 47;
  static constexpr double kHeight = 96;
  static constexpr double kAnchorY = 0.78;        // x, y is the foot of the piece
  static constexpr double kRotation = 25;         // degrees clockwise
  static constexpr double kDetectiveScale = 0.85;
  static constexpr double kHitRadius = 20;
  static constexpr double kHitBelowCentre = 26;
};

namespace createMarkers {

MarkerPtr Jack(Runtime& runtime);
// Index i holds detective i + 1.
std::array<MarkerPtr, 5> Detectives(Runtime& runtime);

}  // namespace createMarkers

// The pieces' hit circles call the controller, which outlives them on the board.
void answerTaps(const MarkerPtr& jack, const std::array<MarkerPtr, 5>& detectives,
                game::Controller& controller);

}  // namespace nt::views
