#include "game/board/board_graph.h"

#include "framework/helper.h"

namespace nt::game {

BoardGraph::BoardGraph(std::shared_ptr<const BoardData> data) : data_(std::move(data)) {
  const BoardData& d = *data_;
  jacks_.reserve(d.jack.size());
  for (std::size_t i = 0; i < d.jack.size(); ++i) {
    JackSpot s;
    s.id = d.jack[i].spot;
    s.connected = d.jack[i].connected;
    s.neighbors = d.neighbourPoints[i];
    jacks_.push_back(std::move(s));
  }
  // A later proxy point would replace an earlier one; the data has none such.
  for (const auto& p : d.proxyPoints)
    for (int spot : p.jacks) jacks_[spot - 1].proxy = &p;
  detectives_.reserve(d.detective.size());
  for (const auto& c : d.detective) {
    detectives_.push_back({c.id, c.jacks, c.links, false});
    // Crossings come in id order, so each spot's links end up ascending.
    for (int spot : c.jacks) {
      auto& links = jacks_[spot - 1].links;
      if (!helper::inTable(links, c.id)) links.push_back(c.id);
    }
  }
}

}  // namespace nt::game
