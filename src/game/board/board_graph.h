#pragma once
// The graph the controller routes on, built from the board data once per
// controller. A JackSpot's links are the inverse of the crossings' `jacks`
// (ascending, no repeats) and its proxy is the ProxyPoint listing it. It
// does not change once built: which crossings the detectives block is asked
// of the routes with the game's pieces. Lists other than the JackSpot links
// are views of the shared data, not copies. Lookups are direct
// indexing by number or id, 1-based as the players count.
#include <memory>
#include <span>
#include <vector>

#include "game/board/board_data.h"

namespace nt::game {

struct JackSpot {
  int id = 0;
  std::span<const int> connected;    // shared with the data
  std::span<const int> neighbors;    // alley neighbours, shared with the data
  std::vector<int> links;            // DetectiveSpot ids touching this spot, ascending
  const ProxyPoint* proxy = nullptr; // the data's ProxyPoint listing this spot, or none
};

struct DetectiveSpot {
  int id = 0;
  std::span<const int> jacks;  // shared with the data
  std::span<const int> links;  // shared with the data
};

class BoardGraph {
 public:
  // `data` has passed parseBoardData (its invariants hold); the graph keeps it alive.
  explicit BoardGraph(std::shared_ptr<const BoardData> data);

  // 1..jackCount() and 1..detectiveCount(); other numbers throw std::out_of_range.
  const JackSpot& jack(int spot) const { return jacks_.at(static_cast<std::size_t>(spot - 1)); }
  const DetectiveSpot& detective(int id) const { return detectives_.at(static_cast<std::size_t>(id - 1)); }
  int jackCount() const { return static_cast<int>(jacks_.size()); }
  int detectiveCount() const { return static_cast<int>(detectives_.size()); }
  const BoardData& data() const { return *data_; }

 private:
  std::shared_ptr<const BoardData> data_;
  std::vector<JackSpot> jacks_;
  std::vector<DetectiveSpot> detectives_;
};

}  // namespace nt::game
