#pragma once
// The shading of the "where could Jack be?" aid on the map: a pale disc on
// every JackSpot he could stand on, and a ring on every one that could be
// his hideout. It draws the sets it is given and keeps nothing else.
#include <memory>
#include <vector>

#include "framework/display_object.h"
#include "framework/shapes.h"
#include "game/board/board_data.h"
#include "game/spot_set.h"

namespace nt::views {

class PossibleShading : public Group {
 public:
  explicit PossibleShading(const game::BoardData& board);

  void show(const game::SpotSet& locations, const game::SpotSet& hideouts);
  void hide() { show({}, {}); }

 private:
  std::vector<std::shared_ptr<Circle>> discs_, rings_;  // [spot]
};

std::shared_ptr<PossibleShading> createPossibleShading(const game::BoardData& board);

}  // namespace nt::views
