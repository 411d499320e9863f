#pragma once
// A piece on the board: a display object in board coordinates. Its look is
// built by the views; where the piece stands in the game is the
// controller's (game/pieces.h).
#include <memory>
#include <optional>

#include "framework/display_object.h"

namespace nt::game {

class Marker : public Container {
 public:
  // The Jack marker (no id) or detective marker `id` (1..5).
  Marker(double width, double height, std::optional<int> detectiveId)
      : Container(width, height), id_(detectiveId) {}

  bool isJack() const { return !id_; }
  std::optional<int> id() const { return id_; }  // a detective's number

  // Where the piece waits, left of the board, until it comes into play: a
  // column, Jack on top, so that no two hidden hit circles lie on each other.
  Point parkedAt() const { return {kParkX, id_ ? 80 + 48.0 * *id_ : 70.0}; }
  // Hidden, at its place of waiting.
  void park() {
    alpha = 0;
    x = parkedAt().x;
    y = parkedAt().y;
  }


 private:
  static constexpr double kParkX = -100;
  std::optional<int> id_;
};

using MarkerPtr = std::shared_ptr<Marker>;

}  // namespace nt::game
