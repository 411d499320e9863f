#pragma once
// A piece on the board: a display object in board coordinates. Its look is
// built in markers.cpp and it moves in marker_motion.cpp; where the piece
// stands in the game is the controller's (game/pieces.h).
#include <array>
#include <memory>
#include <optional>

#include "framework/display_object.h"
#include "game/pieces.h"

namespace nt::views {

class Marker : public Container {
 public:
  // The Jack marker (no id) or detective marker `id` (1..5).
  Marker(double width, double height, std::optional<int> detectiveId)
      : Container(width, height), id_(detectiveId) {}

  bool isJack() const { return !id_; }
  std::optional<int> id() const { return id_; }  // a detective's number
  game::PieceId piece() const { return {id_}; }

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

// The six markers, found by the piece each draws.
struct MarkerSet {
  MarkerPtr jack;
  std::array<MarkerPtr, 5> detectives;  // [i - 1] draws detective i

  const MarkerPtr& of(const game::PieceId& piece) const {
    return piece.detective ? detectives.at(static_cast<std::size_t>(*piece.detective - 1)) : jack;
  }
};

}  // namespace nt::views
