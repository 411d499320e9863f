// The graph build: links as the inverse of the crossings' jacks, passages,
// shared lists, and a fresh graph for every controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/board/board_data.h"
#include "game/board/board_graph.h"

namespace nt::game {
namespace {

std::shared_ptr<const BoardData> committedBoard() {
  auto load = loadBoardData(NT_SOURCE_DIR "/data/mapPoints.json");
  EXPECT_TRUE(load.ok()) << load.error;
  return load.data;
}

std::vector<int> list(std::span<const int> s) { return {s.begin(), s.end()}; }

// 195 spots with no connections, and the crossings given.
std::shared_ptr<const BoardData> smallBoard(std::vector<DetectiveSpotData> crossings) {
  auto b = std::make_shared<BoardData>();
  for (int s = 1; s <= kJackSpotCount; ++s) b->jack.push_back({s, 0, 0, {}});
  b->neighbourPoints.resize(kJackSpotCount);
  b->detective = std::move(crossings);
  return b;
}

TEST(BoardGraph, LinksOfASpotAreTheCrossingsTouchingItInIdOrder) {
  const auto data = committedBoard();
  const BoardGraph graph(data);
  // Crossings 1 and 2 do not touch spot 1; 3 and 4 do, so its links start 3, 4.
  const auto& one = graph.jack(1).links;
  ASSERT_GE(one.size(), 2u);
  EXPECT_EQ(one[0], 3);
  EXPECT_EQ(one[1], 4);
  // Everywhere: the inverse of `jacks`, ascending, each crossing once.
  for (int s = 1; s <= graph.jackCount(); ++s) {
    std::vector<int> expected;
    for (const auto& d : data->detective)
      if (std::count(d.jacks.begin(), d.jacks.end(), s) && !std::count(expected.begin(), expected.end(), d.id))
        expected.push_back(d.id);
    EXPECT_EQ(graph.jack(s).links, expected) << s;
  }
}

TEST(BoardGraph, OnlyTheSpotsOfAPassageHaveItAsProxy) {
  const auto data = committedBoard();
  const BoardGraph graph(data);
  for (int s = 1; s <= graph.jackCount(); ++s) {
    const ProxyPoint* expected = nullptr;
    if (s == 26 || s == 28) expected = &data->proxyPoints[0];
    if (s == 45 || s == 47) expected = &data->proxyPoints[1];
    EXPECT_EQ(graph.jack(s).proxy, expected) << s;  // the data's own record, not a copy
  }
}

TEST(BoardGraph, ListsAreSharedWithTheDataAndLookupsCountFromOne) {
  const auto data = committedBoard();
  const BoardGraph graph(data);
  EXPECT_EQ(graph.jackCount(), kJackSpotCount);
  EXPECT_EQ(graph.detectiveCount(), static_cast<int>(data->detective.size()));
  EXPECT_TRUE(graph.jack(43).neighbors.empty());  // no alley move leaves 43
  for (int s = 1; s <= graph.jackCount(); ++s) {
    const auto& spot = graph.jack(s);
    EXPECT_EQ(spot.id, s);
    EXPECT_EQ(spot.connected.data(), data->jack[s - 1].connected.data());
    EXPECT_EQ(spot.connected.size(), data->jack[s - 1].connected.size());
    EXPECT_EQ(spot.neighbors.data(), data->neighbourPoints[s - 1].data());
  }
  for (int id = 1; id <= graph.detectiveCount(); ++id) {
    const auto& d = graph.detective(id);
    EXPECT_EQ(d.id, id);
    EXPECT_EQ(d.jacks.data(), data->detective[id - 1].jacks.data());
    EXPECT_EQ(d.links.data(), data->detective[id - 1].links.data());
  }
  EXPECT_EQ(list(graph.detective(2).links), (std::vector<int>{1, 3}));
  EXPECT_THROW(graph.jack(0), std::out_of_range);
  EXPECT_THROW(graph.detective(graph.detectiveCount() + 1), std::out_of_range);
}

TEST(BoardGraph, ARepeatedSpotIsLinkedOnceAndAnUnlistedSpotHasNoLinks) {
  const BoardGraph graph(smallBoard({
      {1, 0, 0, {5, 7, 5}, {2}},
      {2, 0, 0, {7}, {1}},
      {3, 0, 0, {5, 5}, {}},
  }));
  EXPECT_EQ(graph.jack(5).links, (std::vector<int>{1, 3}));
  EXPECT_EQ(graph.jack(7).links, (std::vector<int>{1, 2}));
  EXPECT_TRUE(graph.jack(6).links.empty());
  EXPECT_EQ(list(graph.detective(1).jacks), (std::vector<int>{5, 7, 5}));  // the crossing keeps its list as stored
}

}  // namespace
}  // namespace nt::game
