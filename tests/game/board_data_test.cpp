// The committed board data (data/mapPoints.json) checked against every rule the
// board must keep, and the parser's refusals of damaged data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/board_data.h"

namespace nt::game {
namespace {

// Loads the board JSON once for a shared fixture, then tests it as geometry and as graphs: fixed
// sample rows, ranges and symmetry of the lists, reachability, and a planar map whose blocks are
// walked to rebuild the alley lists. JackSpots and crossings are numbered from 1 and stored from
// index 0, so lookups subtract one, while several scratch tables leave slot 0 empty instead. The
// fixture tests only read the shared board. The parser tests below them work on JSON text: each
// case parses its own copy of the file, damages it, and compares the parser's error word for word.
const char* const kBoardPath = NT_SOURCE_DIR "/data/mapPoints.json";

// A file that cannot be opened yields an empty string here, which json::parse then rejects with an
// exception.
std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The board is held in a static member, so the file is parsed once for the whole suite and not
// once for each test. Tests must therefore treat it as read-only.
class CommittedBoard : public ::testing::Test {
 protected:
  // The assertion stops before the assignment when loading fails, so board_ stays null and the
  // accessors below have nothing to dereference.
  static void SetUpTestSuite() {
    auto load = loadBoardData(kBoardPath);
    ASSERT_TRUE(load.ok()) << load.error;
    board_ = load.data;
  }
  static const BoardData& board() { return *board_; }
  // Spot 1 is at index 0. Because of at(), a number outside 1 to 195 throws: 0 becomes a huge
  // unsigned index.
  static const JackSpotData& spot(int n) { return board_->jack.at(static_cast<std::size_t>(n - 1)); }
  static const std::vector<int>& alley(int n) { return board_->neighbourPoints.at(static_cast<std::size_t>(n - 1)); }
  // Each JackSpot's crossings: the inverse of the crossings' `jacks`.
  static std::vector<std::vector<int>> crossingsOfSpots() {
    // Indexed by spot number, so slot 0 stays empty. The contains check keeps a crossing from
    // being entered twice when its list repeats a spot.
    std::vector<std::vector<int>> out(kJackSpotCount + 1);
    for (const auto& d : board_->detective)
      for (int s : d.jacks)
        if (!contains(out[s], d.id)) out[s].push_back(d.id);
    return out;
  }
  static std::shared_ptr<const BoardData> board_;
};
std::shared_ptr<const BoardData> CommittedBoard::board_;

TEST_F(CommittedBoard, HoldsTheFixedRowsExactly) {
  struct Row {
    int spot, x, y;
    std::vector<int> connected;
  };
  // The connected lists are compared as vectors, so order counts as well as content. Spot 125 has
  // 15 entries, the upper limit tested further down.
  const std::vector<Row> rows = {
      {1, 381, 69, {2, 6, 7, 8, 9, 24, 26, 28}},
      {43, 224, 407, {24, 25, 44, 59}},
      {125, 1153, 812, {100, 101, 102, 122, 123, 124, 126, 127, 140, 141, 142, 143, 155, 156, 170}},
      {195, 1465, 1275, {159, 172, 173, 185, 186, 187, 193, 194}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(spot(r.spot).x, r.x) << r.spot;
    EXPECT_EQ(spot(r.spot).y, r.y) << r.spot;
    EXPECT_EQ(spot(r.spot).connected, r.connected) << r.spot;
  }
  struct Crossing {
    int id, x, y;
    std::vector<int> jacks, links;
  };
  // Crossing lists keep their stored order, which need not be ascending: crossing 3 has 7 before
  // 1.
  const std::vector<Crossing> crossings = {
      {1, 253, 130, {24}, {2}}, {2, 310, 140, {6}, {1, 3}}, {3, 356, 117, {7, 1}, {2}}, {4, 429, 75, {1, 26}, {5}}};
  for (const auto& c : crossings) {
    const auto& d = board().detective.at(static_cast<std::size_t>(c.id - 1));
    EXPECT_EQ(d.id, c.id);
    EXPECT_EQ(std::make_pair(d.x, d.y), std::make_pair(c.x, c.y)) << c.id;
    EXPECT_EQ(d.jacks, c.jacks) << c.id;
    EXPECT_EQ(d.links, c.links) << c.id;
  }
  // Fatal on purpose, since the next lines index both entries.
  ASSERT_EQ(board().proxyPoints.size(), 2u);
  const auto& p1 = board().proxyPoints[0];
  const auto& p2 = board().proxyPoints[1];
  EXPECT_EQ(std::make_tuple(p1.id, p1.x, p1.y, p1.jacks), std::make_tuple(1, 564, 240, std::vector<int>{26, 28}));
  EXPECT_EQ(std::make_tuple(p2.id, p2.x, p2.y, p2.jacks), std::make_tuple(2, 473, 448, std::vector<int>{47, 45}));
  // Alley lists are also compared in stored order. The list of 56 has 12 entries, the longest
  // length allowed.
  EXPECT_EQ(alley(1), (std::vector<int>{7, 26}));
  EXPECT_EQ(alley(8), (std::vector<int>{28, 9, 10, 30, 29}));
  EXPECT_TRUE(alley(43).empty());
  EXPECT_EQ(alley(56), (std::vector<int>{39, 19, 20, 40, 73, 57, 37, 55, 69, 70, 71, 72}));
  EXPECT_EQ(alley(195), (std::vector<int>{187}));
  // An alley neighbour need not be connected: 8 reaches 29 and 30 only by alley.
  EXPECT_FALSE(contains(spot(8).connected, 29));
  EXPECT_FALSE(contains(spot(8).connected, 30));
}

TEST_F(CommittedBoard, SpansTheBoardAndKeepsEveryPlaceOnIt) {
  // The starting values lie far outside the board, so the first spot replaces all four. The
  // declaration order matters, because the later values are computed from minX.
  int minX = 1 << 30, maxX = -minX, minY = minX, maxY = -minX;
  for (const auto& j : board().jack) {
    minX = std::min(minX, j.x), maxX = std::max(maxX, j.x);
    minY = std::min(minY, j.y), maxY = std::max(maxY, j.y);
  }
  EXPECT_EQ(minX, 150);
  EXPECT_EQ(maxX, 1970);
  EXPECT_EQ(minY, 54);
  EXPECT_EQ(maxY, 1286);
  // The limits are the extremes of the spots just checked, so no crossing may lie outside the
  // rectangle the spots span.
  for (const auto& d : board().detective) {
    EXPECT_TRUE(d.x >= 150 && d.x <= 1970 && d.y >= 54 && d.y <= 1286) << "crossing " << d.id;
  }
}

TEST_F(CommittedBoard, ConnectedListsAreAscendingSymmetricAndInRange) {
  for (const auto& j : board().jack) {
    EXPECT_GE(j.connected.size(), 2u) << j.spot;
    EXPECT_LE(j.connected.size(), 15u) << j.spot;
    // With greater_equal the search finds the first entry that is not smaller than its successor,
    // so 2, 6, 6 fails just as 6, 2 does. Strict order thus also rules out duplicates.
    EXPECT_TRUE(std::adjacent_find(j.connected.begin(), j.connected.end(), std::greater_equal<>()) ==
                j.connected.end())
        << j.spot << " is not strictly ascending";
    EXPECT_FALSE(contains(j.connected, j.spot)) << j.spot;
    // The board keeps no one-way entries: a street walked one way is walked back.
    for (int other : j.connected) EXPECT_TRUE(contains(spot(other).connected, j.spot)) << other << " -> " << j.spot;
  }
}

TEST_F(CommittedBoard, AlleyListsAreSymmetricWithTwoLongest) {
  int longest = 0;
  for (int n = 1; n <= kJackSpotCount; ++n) {
    const auto& list = alley(n);
    EXPECT_LE(list.size(), 12u) << n;
    EXPECT_FALSE(contains(list, n)) << n;
    // Alley lists are not sorted, so a repeat is found by size: the set drops duplicates and comes
    // out smaller than the list.
    EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), list.size()) << n << " repeats a neighbour";
    for (int other : list) EXPECT_TRUE(contains(alley(other), n)) << n << " -> " << other;
    if (list.size() == 12) ++longest;
  }
  EXPECT_EQ(longest, 2);
}

TEST_F(CommittedBoard, FifteenPairsOfJackSpotAreasOverlap) {
  // The condition a.spot < b.spot counts each pair once and leaves out a spot paired with itself.
  // Both distances must be under 48: spots 47 apart on each axis overlap, while 48 apart on one
  // axis is enough to separate them.
  int pairs = 0;
  for (const auto& a : board().jack)
    for (const auto& b : board().jack)
      if (a.spot < b.spot && std::abs(a.x - b.x) < 48 && std::abs(a.y - b.y) < 48) ++pairs;
  EXPECT_EQ(pairs, 15);
}

// The street model: one group of linked crossings is one junction area, and the
// JackSpots touching it (or sharing a passage) are exactly those connected.
TEST_F(CommittedBoard, ConnectedListsAreTheJunctionAreasAndPassages) {
  // Union-find over the crossings: each one starts as its own group, and slot 0 is unused.
  const int n = static_cast<int>(board().detective.size());
  std::vector<int> group(static_cast<std::size_t>(n + 1));
  std::iota(group.begin(), group.end(), 0);
  // Follows parents up to the group's representative, pointing each visited entry at its
  // grandparent on the way so that later lookups are shorter.
  auto root = [&](int a) {
    while (group[a] != a) a = group[a] = group[group[a]];
    return a;
  };
  // Joining ignores direction, so a link listed at one end still merges both crossings.
  for (const auto& d : board().detective)
    for (int l : d.links) group[root(d.id)] = root(l);
  std::map<int, std::set<int>> touching;
  // This needs its own loop after all the joins, because a representative can change while groups
  // are still merging. Crossings 1, 2 and 3 are linked in a chain and touch 24, 6, and 7 with 1,
  // so those four spots land in one set and must all be connected to each other.
  for (const auto& d : board().detective) touching[root(d.id)].insert(d.jacks.begin(), d.jacks.end());
  std::vector<std::set<int>> expected(kJackSpotCount + 1);
  for (const auto& [g, spots] : touching)
    for (int s : spots) expected[s].insert(spots.begin(), spots.end());
  for (const auto& p : board().proxyPoints)
    for (int s : p.jacks) expected[s].insert(p.jacks.begin(), p.jacks.end());
  for (const auto& j : board().jack) {
    // The sets were inserted whole, so each spot is also in its own expected set and has to be
    // taken out before comparing.
    expected[j.spot].erase(j.spot);
    EXPECT_EQ(std::set<int>(j.connected.begin(), j.connected.end()), expected[j.spot]) << j.spot;
  }
}

TEST_F(CommittedBoard, EveryListedMoveOfJackHasARouteOnAnEmptyBoard) {
  const auto links = crossingsOfSpots();
  for (const auto& b : board().jack) {
    // The route is sought from a to b.spot. As the connected lists are symmetric, the opposite
    // direction comes up when the loop reaches the other spot.
    for (int a : b.connected) {
      bool routed = false;
      for (const auto& p : board().proxyPoints)
        if (contains(p.jacks, a) && contains(p.jacks, b.spot)) routed = true;
      // A copy, because the search consumes it. Links are followed only in their stored direction,
      // so a one-way link that leaves a move without a route fails here even though the grouping
      // above would accept it.
      std::vector<int> frontier = links[a];
      std::set<int> seen(frontier.begin(), frontier.end());
      while (!routed && !frontier.empty()) {
        const auto& d = board().detective[static_cast<std::size_t>(frontier.back() - 1)];
        frontier.pop_back();
        if (contains(d.jacks, b.spot)) routed = true;
        for (int l : d.links)
          if (seen.insert(l).second) frontier.push_back(l);
      }
      EXPECT_TRUE(routed) << "no route " << a << " -> " << b.spot;
    }
  }
}

TEST_F(CommittedBoard, EveryCrossingReachesEveryOtherByDetectiveSteps) {
  const auto links = crossingsOfSpots();
  const int n = static_cast<int>(board().detective.size());
  // Every crossing is tried as the start, because with one-way links reaching all others from one
  // crossing does not prove the way back.
  for (int start = 1; start <= n; ++start) {
    std::vector<bool> seen(static_cast<std::size_t>(n + 1), false);
    std::vector<int> frontier{start};
    seen[start] = true;
    int count = 1;
    while (!frontier.empty()) {
      const auto& d = board().detective[static_cast<std::size_t>(frontier.back() - 1)];
      frontier.pop_back();
      // A detective step follows a link or passes through a touched spot to another crossing
      // touching it. Crossing 3 links to 2, and also steps to 4 because both touch spot 1.
      std::vector<int> step(d.links.begin(), d.links.end());
      for (int s : d.jacks) step.insert(step.end(), links[s].begin(), links[s].end());
      for (int t : step)
        if (!seen[t]) seen[t] = true, ++count, frontier.push_back(t);
    }
    // Fatal, so one broken link reports a single start instead of a failure for nearly each
    // crossing.
    ASSERT_EQ(count, n) << "from crossing " << start;
  }
}

TEST_F(CommittedBoard, NumbersRunInBandsAndOneWayLinksAreRare) {
  // Shuffled numbers give a mean gap near 65 between connected spots.
  std::vector<int> gaps;
  // Each connection is entered from both ends, which changes neither the mean nor the share. Spot
  // 1 gives gaps 1, 5, 6, 7, 8, 23, 25 and 27, a mean of 12.75.
  for (const auto& j : board().jack)
    for (int other : j.connected) gaps.push_back(std::abs(j.spot - other));
  const double mean = std::accumulate(gaps.begin(), gaps.end(), 0.0) / static_cast<double>(gaps.size());
  const auto near = std::count_if(gaps.begin(), gaps.end(), [](int g) { return g <= 30; });
  EXPECT_LE(mean, 18.0);
  EXPECT_GE(static_cast<double>(near) / static_cast<double>(gaps.size()), 0.85);
  EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), 75);
  // Counts a link when the crossing it leads to does not list this one in return.
  int oneWay = 0;
  for (const auto& d : board().detective)
    for (int l : d.links)
      if (!contains(board().detective[static_cast<std::size_t>(l - 1)].links, d.id)) ++oneWay;
  EXPECT_LE(oneWay, 5);
}

// The streets (crossing links, and crossing to the spots it touches) drawn as
// straight lines never cross, and the blocks between them are the alleys: two
// spots are alley neighbours exactly when they lie on the rim of one block.
TEST_F(CommittedBoard, StreetsFormAPlanarMapWhoseBlocksAreTheAlleys) {
  struct P {
    std::int64_t x, y;
  };
  std::vector<P> pos;  // spots 1..195 at 0..194, crossing id at 194 + id
  for (const auto& j : board().jack) pos.push_back({j.x, j.y});
  for (const auto& d : board().detective) pos.push_back({d.x, d.y});
  // Crossings follow the spots in one node numbering: crossing 1 is node 195, so a node below 195
  // is a spot.
  auto crossingNode = [](int id) { return kJackSpotCount - 1 + id; };
  std::set<std::pair<int, int>> streets;
  for (const auto& d : board().detective) {
    // Ordering the two ends makes a link listed from both sides a single street. minmax returns
    // references to temporaries, so its result must be copied within the same statement, as the
    // insertion does.
    for (int s : d.jacks) streets.insert(std::minmax(crossingNode(d.id), s - 1));
    for (int l : d.links) streets.insert(std::minmax(crossingNode(d.id), crossingNode(l)));
  }
  // Sign of the cross product: it tells on which side of the line from a to b the point c lies,
  // and is 0 when the three are in line.
  auto orient = [&](int a, int b, int c) {
    const auto v = (pos[b].x - pos[a].x) * (pos[c].y - pos[a].y) - (pos[b].y - pos[a].y) * (pos[c].x - pos[a].x);
    return (v > 0) - (v < 0);
  };
  const std::vector<std::pair<int, int>> list(streets.begin(), streets.end());
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t k = i + 1; k < list.size(); ++k) {
      auto [a, b] = list[i];
      auto [c, d] = list[k];
      // Streets that share an end meet there by design, so they are not tested.
      if (a == c || a == d || b == c || b == d) continue;
      // Two streets cross when each has its ends strictly on opposite sides of the other. For
      // (0,0)-(2,2) and (0,2)-(2,0) both products are -1. An end lying exactly on the other line
      // gives 0 and does not count.
      const bool cross = orient(a, b, c) * orient(a, b, d) < 0 && orient(c, d, a) * orient(c, d, b) < 0;
      EXPECT_FALSE(cross) << "streets " << a << "-" << b << " and " << c << "-" << d << " cross";
    }

  std::map<int, std::vector<int>> around;
  // Each street is filed under both ends, so the lookups of around[b] during the walk find an
  // existing entry.
  for (auto [a, b] : list) around[a].push_back(b), around[b].push_back(a);
  // Neighbours are put in order of increasing angle around their node; the walk below depends on
  // this order to keep to one block. The copy v = v is there because a structured binding cannot
  // be captured directly before C++20.
  for (auto& [v, ns] : around)
    std::sort(ns.begin(), ns.end(), [&, v = v](int p, int q) {
      return std::atan2(double(pos[p].y - pos[v].y), double(pos[p].x - pos[v].x)) <
             std::atan2(double(pos[q].y - pos[v].y), double(pos[q].x - pos[v].x));
    });
  // Holds directed streets: each street is walked once in each direction, and each direction
  // belongs to the rim of one face.
  std::set<std::pair<int, int>> walked;
  std::vector<std::set<int>> blockNeighbours(kJackSpotCount);
  for (const auto& [v, ns] : around)
    for (int w : ns) {
      if (walked.count({v, w})) continue;
      std::vector<int> face;
      int a = v, b = w;
      // Ends when the walk comes back to a directed street already taken, which is the one it
      // started with.
      while (walked.insert({a, b}).second) {
        face.push_back(a);
        const auto& ring = around[b];
        const auto at = std::find(ring.begin(), ring.end(), a) - ring.begin();
        // Picks the neighbour just before a in the angular order around b, which keeps the same
        // face on the same side. Adding the size first avoids a negative index: with four
        // neighbours and a at 0, the result is 3. At a dead end the only neighbour is a itself, so
        // the walk turns back.
        const int next = ring[static_cast<std::size_t>((at + static_cast<long>(ring.size()) - 1) % static_cast<long>(ring.size()))];
        a = b, b = next;
      }
      // Shoelace sum, twice the signed area. With this turning rule the inner blocks come out
      // positive and the outer rim negative, which is how the two are told apart.
      std::int64_t area2 = 0;
      for (std::size_t i = 0; i < face.size(); ++i) {
        const P& p = pos[face[i]];
        const P& q = pos[face[(i + 1) % face.size()]];
        area2 += p.x * q.y - q.x * p.y;
      }
      if (area2 <= 0) continue;  // the outside of the town
      // A set, because the walk can pass the same spot more than once, for example around a dead
      // end.
      std::set<int> spots;
      for (int node : face)
        if (node < kJackSpotCount) spots.insert(node + 1);
      for (int s : spots)
        for (int t : spots)
          if (s != t) blockNeighbours[s - 1].insert(t);
    }
  // Compared as sets, since the walk gives no stored order to match.
  for (int n = 1; n <= kJackSpotCount; ++n)
    EXPECT_EQ(std::set<int>(alley(n).begin(), alley(n).end()), blockNeighbours[n - 1]) << "alley list " << n;
}

// ---------------------------------------------------------------- refusals

using nlohmann::json;

// Parsed afresh at each call, so one case's damage cannot reach the next.
json committedJson() { return json::parse(readFile(kBoardPath)); }

TEST(BoardDataParser, AcceptsTheCommittedBoardAndOneSpotListedTwiceByOnePassage) {
  json j = committedJson();
  // A repeat within one passage is accepted; the refusal table below covers a spot shared between
  // two passages.
  j["proxyPoints"][0]["jacks"] = {26, 28, 26};
  const auto load = parseBoardData(j.dump());
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_TRUE(load.error.empty());
  EXPECT_EQ(load.data->jack.size(), 195u);
  EXPECT_EQ(load.data->neighbourPoints.size(), 195u);
}

TEST(BoardDataParser, RefusesDamagedDataWithAReason) {
  struct Case {
    const char* name;
    // A function, so the damaged text is built when the case runs and not while the table is
    // filled.
    std::function<std::string()> text;
    std::string reason;
  };
  // The returned lambda outlives this call, so it captures edit by value; a reference would
  // dangle. literal does the same with its string.
  auto edited = [](std::function<void(json&)> edit) {
    return [edit] {
      json j = committedJson();
      edit(j);
      return j.dump();
    };
  };
  auto literal = [](std::string s) { return [s] { return s; }; };
  // Reasons give the path with indexes from 0 while spots count from 1: jack[4] must hold spot 5.
  // The short jack list loses its last entry, so the remaining numbers still run in order and only
  // the length is wrong. The link past the end is computed from the current crossing count, so it
  // stays one too many if crossings are added.
  const std::vector<Case> cases = {
      {"empty", literal(""), "board: not valid JSON"},
      {"truncated", [] { auto t = readFile(kBoardPath); return t.substr(0, t.size() / 2); }, "board: not valid JSON"},
      {"not an object", literal("[1, 2]"), "board: not an object"},
      {"nested deeply", literal(std::string(100000, '[') + std::string(100000, ']')), "board: nested too deeply"},
      {"no jack", edited([](json& j) { j.erase("jack"); }), "board: missing \"jack\""},
      {"jack not a list", edited([](json& j) { j["jack"] = 5; }), "jack: not a list"},
      {"jack entry not object", edited([](json& j) { j["jack"][3] = json::array(); }), "jack[3]: not an object"},
      {"194 spots", edited([](json& j) { j["jack"].erase(194); }), "jack: 194 entries, not 195"},
      {"spot out of order", edited([](json& j) { j["jack"][4]["spot"] = 7; }), "jack[4].spot: 7, not 5"},
      {"x as text", edited([](json& j) { j["jack"][0]["x"] = "381"; }), "jack[0].x: not an integer"},
      {"y fractional", edited([](json& j) { j["jack"][0]["y"] = 69.5; }), "jack[0].y: not an integer"},
      {"x too big", edited([](json& j) { j["jack"][0]["x"] = 99999999999LL; }), "jack[0].x: number out of range"},
      {"x too small", edited([](json& j) { j["jack"][0]["x"] = -99999999999LL; }), "jack[0].x: number out of range"},
      {"no connected", edited([](json& j) { j["jack"][2].erase("connected"); }), "jack[2]: missing \"connected\""},
      {"connected not list", edited([](json& j) { j["jack"][0]["connected"] = 2; }), "jack[0].connected: not a list"},
      {"connected to 0", edited([](json& j) { j["jack"][0]["connected"][1] = 0; }),
       "jack[0].connected[1]: 0 is not a JackSpot"},
      {"connected to 196", edited([](json& j) { j["jack"][9]["connected"][0] = 196; }),
       "jack[9].connected[0]: 196 is not a JackSpot"},
      {"crossing id gap", edited([](json& j) { j["detective"][2]["id"] = 7; }), "detective[2].id: 7, not 3"},
      {"crossing no links", edited([](json& j) { j["detective"][0].erase("links"); }),
       "detective[0]: missing \"links\""},
      {"link past the end", edited([](json& j) { j["detective"][0]["links"][0] = j["detective"].size() + 1; }),
       "detective[0].links[0]: " + std::to_string(committedJson()["detective"].size() + 1) + " is not a crossing id"},
      {"crossing touches 0", edited([](json& j) { j["detective"][5]["jacks"][0] = 0; }),
       "detective[5].jacks[0]: 0 is not a JackSpot"},
      {"194 alley lists", edited([](json& j) { j["neighbourPoints"].erase(0); }),
       "neighbourPoints: 194 lists, not 195"},
      {"alley to 196", edited([](json& j) { j["neighbourPoints"][0][0] = 196; }),
       "neighbourPoints[0][0]: 196 is not a JackSpot"},
      {"alley list not list", edited([](json& j) { j["neighbourPoints"][3] = "7"; }),
       "neighbourPoints[3]: not a list"},
      {"passage to 0", edited([](json& j) { j["proxyPoints"][0]["jacks"][1] = 0; }),
       "proxyPoints[0].jacks[1]: 0 is not a JackSpot"},
      {"spot in two passages", edited([](json& j) { j["proxyPoints"][1]["jacks"] = {45, 26, 45}; }),
       "proxyPoints[1].jacks: JackSpot 26 is already in another ProxyPoint"},
      {"passage without id", edited([](json& j) { j["proxyPoints"][1].erase("id"); }),
       "proxyPoints[1]: missing \"id\""},
  };
  for (const auto& c : cases) {
    const auto load = parseBoardData(c.text());
    EXPECT_FALSE(load.ok()) << c.name;
    EXPECT_EQ(load.data, nullptr) << c.name;
    // The whole message is compared, so rewording an error in the parser means changing this table
    // too.
    EXPECT_EQ(load.error, c.reason) << c.name;
  }
}

TEST(BoardDataLoader, ReportsAMissingFile) {
  const auto load = loadBoardData(NT_BINARY_DIR "/no-such-board.json");
  EXPECT_FALSE(load.ok());
  // The path is part of the message, and a file that cannot be opened is reported as such, not as
  // invalid JSON.
  EXPECT_EQ(load.error, "cannot open " NT_BINARY_DIR "/no-such-board.json");
}

}  // namespace
}  // namespace nt::game
