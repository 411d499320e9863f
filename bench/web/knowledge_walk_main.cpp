// The knowledge's update figure as the browser build runs it: the same walk
// as the desktop's bench report, compiled by em++ and run by node on one
// thread (node build-web/nighttrail-knowledge-walk.js [board file] [games]).
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/board/board_data.h"
#include "game/board/board_graph.h"
#include "game/rules/rules.h"
#include "support/knowledge_walk.h"

int main(int argc, char** argv) {
  const std::filesystem::path board = argc > 1 ? argv[1] : "data/mapPoints.json";
  const int games = argc > 2 ? std::atoi(argv[2]) : 1000;
  const auto loaded = nt::game::loadBoardData(board);
  if (!loaded.data) {
    std::fprintf(stderr, "nighttrail-knowledge-walk: %s: %s\n", board.c_str(), loaded.error.c_str());
    return 2;
  }
  const nt::game::BoardGraph graph(loaded.data);
  const nt::game::rules::Rules rules(graph);
  return nt::bench::knowledgeWalk(rules, "browser build (node, one thread)", games > 0 ? games : 1000);
}
