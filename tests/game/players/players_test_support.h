#pragma once
// The real board's rules for the players' tests, built once per program.
#include <cstdlib>

#include "game/board/board_graph.h"
#include "game/rules/rules.h"
#include "game/support/game_rig.h"

namespace nt::game::testing {

inline const rules::Rules& realRules() {
  static const BoardGraph graph(realBoard());
  static const rules::Rules rules(graph);
  return rules;
}

inline int envCount(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

}  // namespace nt::game::testing
