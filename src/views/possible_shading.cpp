/*
 * Makes a hidden ring and disc for each usable spot of the board once, then shows the two sets by
 * switching visibility alone. Both lists are indexed by spot number, so show() tests a set with
 * the list's own index.
 */
#include "views/possible_shading.h"

namespace nt::views {

namespace {

constexpr double kDiscRadius = 17;
// Reaches 7 units beyond the disc (24 - 17), so a spot in both sets shows both colours.
constexpr double kRingRadius = 24;
const Colour kDisc{0.95, 0.75, 0.2, 0.45};
const Colour kRing{0.55, 0.25, 0.85, 0.35};

}  // namespace

PossibleShading::PossibleShading(const game::BoardData& board) {
  name = "possibleShading";
  // Under the spots' own drawing and the markers: the shading must not
  // take a tap meant for a spot.
  discs_.resize(board.jack.size() + 1);
  rings_.resize(board.jack.size() + 1);
  for (const auto& spot : board.jack) {
    if (spot.spot < 1 || static_cast<std::size_t>(spot.spot) >= discs_.size()) continue;
    auto ring = make<Circle>(kRingRadius, kRing);
    auto disc = make<Circle>(kDiscRadius, kDisc);
    for (auto& c : {ring, disc}) {
      c->x = spot.x;
      c->y = spot.y;
      c->isVisible = false;
      insert(c);
    }
    rings_[static_cast<std::size_t>(spot.spot)] = ring;
    discs_[static_cast<std::size_t>(spot.spot)] = disc;
  }
}

void PossibleShading::show(const game::SpotSet& locations, const game::SpotSet& hideouts) {
  for (std::size_t i = 1; i < discs_.size(); ++i) {
    // Ring and disc are made together, so this test covers both; index 0 has neither.
    if (!discs_[i]) continue;
    discs_[i]->isVisible = locations.test(static_cast<int>(i));
    rings_[i]->isVisible = hideouts.test(static_cast<int>(i));
  }
}

std::shared_ptr<PossibleShading> createPossibleShading(const game::BoardData& board) {
  return make<PossibleShading>(board);
}

}  // namespace nt::views
