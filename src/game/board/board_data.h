#pragma once
// The board data: the 195 JackSpots, the crossings (DetectiveSpots), the two
// ProxyPoints and the alley neighbours, all in board coordinates (the
// 2095 x 1400 space of the board image, origin top-left, y downwards).
// Decoded once per run and shared read-only by the controller and the map.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nt::game {

struct JackSpotData {
  int spot = 0;
  int x = 0, y = 0;
  std::vector<int> connected;  // JackSpots a single move can link with this one
};

struct DetectiveSpotData {
  int id = 0;
  int x = 0, y = 0;
  std::vector<int> jacks;  // JackSpots touching this crossing
  std::vector<int> links;  // crossings a move passes to straight from here
};

struct ProxyPoint {
  int id = 0;
  int x = 0, y = 0;
  std::vector<int> jacks;  // JackSpots this passage joins directly
};

struct BoardData {
  std::vector<JackSpotData> jack;            // entry i-1 is spot i
  std::vector<DetectiveSpotData> detective;  // entry i-1 has id i
  std::vector<ProxyPoint> proxyPoints;
  std::vector<std::vector<int>> neighbourPoints;  // list i-1 belongs to spot i
};

struct BoardLoad {
  std::shared_ptr<const BoardData> data;  // null when rejected
  std::string error;                      // why it was rejected
};

// Reads the JSON text of the board data, checking its shape and invariants.
// Never throws; a rejected input gives a reason.
BoardLoad parseBoardData(std::string_view jsonText);
BoardLoad loadBoardData(const std::filesystem::path& path);

}  // namespace nt::game
