#pragma once
// Where the six pieces stand in the game, apart from the markers that draw
// them. The controller writes it; views and tests read it.
#include <array>
#include <cstddef>
#include <optional>

namespace nt::game {

// One of the six pieces: Jack (no number) or detective 1..5.
struct PieceId {
  std::optional<int> detective;

  static PieceId jack() { return {}; }
  static PieceId detectiveNo(int i) { return {i}; }
  bool isJack() const { return !detective; }
  friend bool operator==(const PieceId&, const PieceId&) = default;
};

struct JackPiece {
  bool inplay = false;  // on the board this night (his crimes bring him in)
  // His turn, as his piece shows it: it takes taps (and is drawn full) only
  // then. The move limit ends the game on the detectives' turn and leaves it set.
  bool active = true;
  int moves = 0;        // this turn
};

struct DetectivePiece {
  bool inplay = false;  // placed this night
  int moves = 0;        // steps this turn
  int spot = 0;         // the DetectiveSpot stood on, 0 for none; kept from night to night
};

struct Pieces {
  JackPiece jack;
  std::array<DetectivePiece, 5> detectives{};  // [i - 1] is detective i

  DetectivePiece& detective(int i) { return detectives.at(static_cast<std::size_t>(i - 1)); }
  const DetectivePiece& detective(int i) const { return detectives.at(static_cast<std::size_t>(i - 1)); }
};

}  // namespace nt::game
