#include "views/markers.h"

#include <string>

#include "framework/shapes.h"

namespace nt::views {

namespace {

// The picture, then the hit circle above it; the circle is the only part
// of a marker that takes taps.
std::shared_ptr<Circle> dress(game::Marker& marker, const std::string& image) {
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
  hit->y = MarkerLook::kHeight / 2 + MarkerLook::kHitBelowCentre;
  hit->alpha = 0;
  hit->isHitTestable = true;
  marker.insert(hit);
  return hit;
}

}  // namespace

namespace createMarkers {

game::MarkerPtr Jack(Runtime&) {
  auto marker = std::make_shared<game::Marker>(MarkerLook::kWidth, MarkerLook::kHeight, std::nullopt);
  marker->name = "marker.jack";
  marker->active = true;
  auto hit = dress(*marker, "images/jackMarker.png");
  std::weak_ptr<game::Marker> weak = marker;
  hit->addTapListener([weak](const TapEvent&) {
    auto m = weak.lock();
    // Off his turn the tap belongs to the JackSpot under the piece.
    if (!m || !m->active) return false;
    m->tapped.emit({});
    return true;
  });
  return marker;
}

std::array<game::MarkerPtr, 5> Detectives(Runtime&) {
  std::array<game::MarkerPtr, 5> out;
  for (int id = 1; id <= 5; ++id) {
    auto marker = std::make_shared<game::Marker>(MarkerLook::kWidth, MarkerLook::kHeight, id);
    marker->name = "marker.detective" + std::to_string(id);
    auto hit = dress(*marker, "images/detective" + std::to_string(id) + ".png");
    marker->xScale = marker->yScale = MarkerLook::kDetectiveScale;
    std::weak_ptr<game::Marker> weak = marker;
    hit->addTapListener([weak](const TapEvent&) {
      if (auto m = weak.lock()) m->tapped.emit({});
      return true;
    });
    out[static_cast<std::size_t>(id - 1)] = marker;
  }
  return out;
}

}  // namespace createMarkers

}  // namespace nt::views
