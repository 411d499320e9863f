/*
 * Builds the six pieces and, in a separate step, wires their taps to the controller. Both
 * factories pass a named marker through dress, which adds the picture and a hit circle whose name
 * derives from the marker's; answerTaps finds the circle again by that name. So a marker must be
 * named before it is dressed, and keep that name until its taps are wired.
 */
#include "views/markers.h"

#include <stdexcept>
#include <string>

#include "framework/shapes.h"

namespace nt::views {

namespace {

// The picture, then the hit circle above it; the circle is the only part
// of a marker that takes taps.
void dress(Marker& marker, const std::string& image) {
  marker.anchorY = MarkerLook::kAnchorY;
  marker.rotation = MarkerLook::kRotation;
  marker.park();

  auto picture = Rect::image(image, MarkerLook::kWidth, MarkerLook::kHeight);
  picture->x = MarkerLook::kWidth / 2;
  picture->y = MarkerLook::kHeight / 2;
  marker.insert(picture);

  auto hit = make<Circle>(MarkerLook::kHitRadius);
  hit->name = marker.name + ".hit";
  hit->x = MarkerLook::kWidth / 2;
  // Puts the centre at 48 + 26 = 74, close to the foot at 0.78 * 96 = 74.88.
  hit->y = MarkerLook::kHeight / 2 + MarkerLook::kHitBelowCentre;
  hit->alpha = 0;
  hit->isHitTestable = true;
  marker.insert(hit);
}

}  // namespace

namespace createMarkers {

MarkerPtr Jack(Runtime&) {
  auto marker = std::make_shared<Marker>(MarkerLook::kWidth, MarkerLook::kHeight, std::nullopt);
  marker->name = "marker.jack";
  dress(*marker, "images/jackMarker.png");
  return marker;
}

std::array<MarkerPtr, 5> Detectives(Runtime&) {
  std::array<MarkerPtr, 5> out;
  for (int id = 1; id <= 5; ++id) {
    auto marker = std::make_shared<Marker>(MarkerLook::kWidth, MarkerLook::kHeight, id);
    marker->name = "marker.detective" + std::to_string(id);
    dress(*marker, "images/detective" + std::to_string(id) + ".png");
    // Scales the whole marker, so the hit circle shrinks with the picture: radius 20 becomes 17.
    marker->xScale = marker->yScale = MarkerLook::kDetectiveScale;
    out[static_cast<std::size_t>(id - 1)] = marker;
  }
  return out;
}

}  // namespace createMarkers

void answerTaps(const MarkerPtr& jack, const std::array<MarkerPtr, 5>& detectives,
                game::Controller& controller) {
  auto hitOf = [](const Marker& marker) -> DisplayObject& {
    for (const auto& child : marker.children())
      if (child->name == marker.name + ".hit") return *child;
    throw std::logic_error(marker.name + " has no hit circle");
  };
  hitOf(*jack).addTapListener([&controller](const TapEvent&) { return controller.tapPiece(std::nullopt); });
  for (int id = 1; id <= 5; ++id)
    hitOf(*detectives[static_cast<std::size_t>(id - 1)]).addTapListener([&controller, id](const TapEvent&) {
      return controller.tapPiece(id);
    });
}

}  // namespace nt::views
