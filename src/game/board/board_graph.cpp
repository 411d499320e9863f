#include "game/board/board_graph.h"

#include "framework/helper.h"

namespace nt::game {

namespace {

// The parser guarantees every number is in range; the guard only keeps a
// hand-made test board from writing out of bounds.
JackSpot* spotAt(std::vector<JackSpot>& jacks, int spot) {
  return spot >= 1 && spot <= static_cast<int>(jacks.size()) ? &jacks[static_cast<std::size_t>(spot - 1)] : nullptr;
}

}  // namespace

BoardGraph::BoardGraph(std::shared_ptr<const BoardData> data) : data_(std::move(data)) {
  const BoardData& d = *data_;
  // 1. The JackSpots in list order, with no links and no proxy yet.
  jacks_.reserve(d.jack.size());
  for (std::size_t i = 0; i < d.jack.size(); ++i) {
    JackSpot s;
    s.id = d.jack[i].spot;
    s.connected = d.jack[i].connected;
    if (i < d.neighbourPoints.size()) s.neighbors = d.neighbourPoints[i];
    jacks_.push_back(std::move(s));
  }
  // 2. Each ProxyPoint on the spots it joins (a later one would replace an earlier one).
  for (const auto& p : d.proxyPoints)
    for (int spot : p.jacks)
      if (JackSpot* s = spotAt(jacks_, spot)) s->proxy = &p;
  // 3. The crossings in list order. Each joins the links of the spots it touches
  // once; coming in id order, every spot's links end up ascending.
  detectives_.reserve(d.detective.size());
  for (const auto& c : d.detective) {
    detectives_.push_back({c.id, c.jacks, c.links});
    for (int spot : c.jacks) {
      JackSpot* s = spotAt(jacks_, spot);
      if (s && !helper::inTable(s->links, c.id)) s->links.push_back(c.id);
    }
  }
}

}  // namespace nt::game
