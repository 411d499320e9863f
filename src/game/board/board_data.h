#pragma once
// The board data: the 195 JackSpots, the crossings (DetectiveSpots), the two
// ProxyPoint passages and the alley neighbour lists, decoded once per run from
// "data/mapPoints.json" and then shared read-only by the controller and the
// map view. Positions are in board coordinates (2095 x 1400, origin top-left).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nt::game {

inline constexpr int kJackSpotCount = 195;

struct JackSpotData {
  int spot = 0;                // 1..195, equal to the entry's position in the list
  int x = 0;
  int y = 0;
  std::vector<int> connected;  // JackSpots one move of Jack can join to this one, ascending
};

struct DetectiveSpotData {
  int id = 0;                  // 1..N, equal to the entry's position in the list
  int x = 0;
  int y = 0;
  std::vector<int> jacks;      // JackSpots touching this crossing
  std::vector<int> links;      // crossings a move passes to straight from this one (one direction)
};

// A passage joining the JackSpots in `jacks` without a crossing. Routes hand
// out pointers to these records, so they live as long as the board data.
struct ProxyPoint {
  int id = 0;
  int x = 0;
  int y = 0;
  std::vector<int> jacks;
};

struct BoardData {
  std::vector<JackSpotData> jack;
  std::vector<DetectiveSpotData> detective;
  std::vector<ProxyPoint> proxyPoints;
  std::vector<std::vector<int>> neighbourPoints;  // list i-1 holds JackSpot i's alley neighbours
};

// Either the decoded board or the reason it was refused.
struct BoardLoad {
  std::shared_ptr<const BoardData> data;  // null when refused
  std::string error;                      // empty on success
  bool ok() const { return data != nullptr; }
};

// Decodes board data from JSON text. Checks the shape of every entry and the
// board's invariants: 195 JackSpots numbered 1..195 in order and 195 alley
// lists; crossing ids 1..N in order; every JackSpot number in range and every
// link a crossing id; no JackSpot in more than one ProxyPoint. Never throws.
BoardLoad parseBoardData(std::string_view text) noexcept;

// Reads and decodes a board data file. Never throws.
BoardLoad loadBoardData(const std::filesystem::path& path) noexcept;

}  // namespace nt::game
