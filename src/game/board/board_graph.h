#pragma once
// The graph the controller routes on, built from the board data: JackSpot
// links are the inverse of the crossings' `jacks` (ascending, no repeats),
// a JackSpot's proxy is the ProxyPoint listing it, and a crossing is blocked
// while a detective stands on it. Lookups are by number, 1-based.
#include <memory>
#include <span>
#include <vector>

#include "game/board/board_data.h"

namespace nt::game {

struct JackSpot {
  int id = 0;
  std::span<const int> connected;  // shared with the data
  std::span<const int> neighbors;  // alley neighbours, shared with the data
  std::vector<int> links;          // DetectiveSpot ids touching this spot, ascending
  const ProxyPoint* proxy = nullptr;
};

struct DetectiveSpot {
  int id = 0;
  std::span<const int> jacks;  // shared with the data
  std::span<const int> links;  // shared with the data
  bool blocked = false;
};

class BoardGraph {
 public:
  explicit BoardGraph(std::shared_ptr<const BoardData> data);

  JackSpot& jack(int spot) { return jacks_.at(spot - 1); }
  const JackSpot& jack(int spot) const { return jacks_.at(spot - 1); }
  DetectiveSpot& detective(int id) { return detectives_.at(id - 1); }
  const DetectiveSpot& detective(int id) const { return detectives_.at(id - 1); }
  int jackCount() const { return static_cast<int>(jacks_.size()); }
  int detectiveCount() const { return static_cast<int>(detectives_.size()); }
  const BoardData& data() const { return *data_; }

 private:
  std::shared_ptr<const BoardData> data_;
  std::vector<JackSpot> jacks_;
  std::vector<DetectiveSpot> detectives_;
};

}  // namespace nt::game
