// The arena: seeded games between computer players on the real board and
// the rules model, a tally for each pairing of a Jack and detectives.
//   nighttrail-arena --jack greedy --detectives strong,greedy --games 200 --seed 1
// --jack and --detectives take a level or a list of them (every pairing is
// played); --ms-per-decision is the strong players' time budget,
// --iterations a fixed number of playouts instead (reproducible on any
// machine); --record DIR writes each game's history file as the app writes
// it (Watch Replay plays it); --json prints one object per pairing;
// --threads N plays N games at once (one thread where there are none);
// --progress N prints the tally so far every N games on the error stream.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "game/board/board_data.h"
#include "game/board/board_graph.h"
#include "game/players/arena_tally.h"
#include "game/players/match.h"
#include "game/rules/rules.h"

namespace {

using namespace nt::game;
using namespace nt::game::players;

struct Options {
  std::vector<Level> jacks{Level::Greedy};
  std::vector<Level> detectives{Level::Greedy};
  int games = 100;
  std::uint64_t seed = 1;
  Budget budget{0, 200};
  std::string record;
  bool json = false;
  int threads = 1;
  int progress = 0;  // a tally line every this many games, 0 for none
  std::string board;
};

int usage(const std::string& why) {
  std::cerr << "nighttrail-arena: " << why << "\n"
            << "usage: nighttrail-arena [--jack L[,L..]] [--detectives L[,L..]] [--games N] [--seed S]\n"
            << "         [--ms-per-decision MS] [--iterations N] [--record DIR] [--json] [--threads N]\n"
            << "         [--progress N] [--board FILE]    (levels: random, greedy, strong)\n";
  return 2;
}

bool parseLevels(const std::string& text, std::vector<Level>& out) {
  out.clear();
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const auto level = parseLevel(std::string_view(text).substr(start, comma - start));
    if (!level) return false;
    out.push_back(*level);
    start = comma + 1;
  }
  return !out.empty();
}

bool parseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == 0 && !text.empty();
}

std::string boardPath(const char* argv0) {
  // The resources lie beside the binary in a build, and in the source tree's data/.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path here = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
  for (const fs::path& p : {here / "resources" / "data" / "mapPoints.json", here / "resources" / "mapPoints.json",
                            here / ".." / "data" / "mapPoints.json", fs::path("data") / "mapPoints.json"})
    if (fs::exists(p, ec)) return p.string();
  return "data/mapPoints.json";
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    double n = 0;
    if (arg == "--jack") {
      if (!parseLevels(value(), o.jacks)) return usage("--jack wants random, greedy or strong");
    } else if (arg == "--detectives") {
      if (!parseLevels(value(), o.detectives)) return usage("--detectives wants random, greedy or strong");
    } else if (arg == "--games") {
      if (!parseNumber(value(), n) || n < 1) return usage("--games wants a number above 0");
      o.games = static_cast<int>(n);
    } else if (arg == "--seed") {
      if (!parseNumber(value(), n) || n < 0) return usage("--seed wants a number");
      o.seed = static_cast<std::uint64_t>(n);
    } else if (arg == "--ms-per-decision") {
      if (!parseNumber(value(), n) || n <= 0) return usage("--ms-per-decision wants a number above 0");
      o.budget.ms = n;
    } else if (arg == "--iterations") {
      if (!parseNumber(value(), n) || n < 1) return usage("--iterations wants a number above 0");
      o.budget.iterations = static_cast<int>(n);
    } else if (arg == "--record") {
      o.record = value();
      if (o.record.empty()) return usage("--record wants a folder");
    } else if (arg == "--json") {
      o.json = true;
    } else if (arg == "--threads") {
      if (!parseNumber(value(), n) || n < 1) return usage("--threads wants a number above 0");
      o.threads = static_cast<int>(n);
    } else if (arg == "--progress") {
      if (!parseNumber(value(), n) || n < 1) return usage("--progress wants a number above 0");
      o.progress = static_cast<int>(n);
    } else if (arg == "--board") {
      o.board = value();
    } else {
      return usage("unknown option " + arg);
    }
  }
#ifdef __EMSCRIPTEN__
  o.threads = 1;
#endif
  const auto loaded = loadBoardData(o.board.empty() ? boardPath(argv[0]) : o.board);
  if (!loaded.ok()) {
    std::cerr << "nighttrail-arena: the board: " << loaded.error << "\n";
    return 1;
  }
  const BoardGraph graph(loaded.data);
  const rules::Rules rules(graph);
  if (!o.record.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.record, ec);
    if (ec) {
      std::cerr << "nighttrail-arena: cannot make " << o.record << ": " << ec.message() << "\n";
      return 1;
    }
  }

  for (Level jackLevel : o.jacks)
    for (Level detectiveLevel : o.detectives) {
      PairingTally tally;
      tally.jack = jackLevel;
      tally.detectives = detectiveLevel;
      std::mutex lock;
      std::atomic<int> nextGame{0};
      bool recordFailed = false;
      auto worker = [&] {
        auto jack = makeJack(jackLevel, rules);
        auto detectives = makeDetectives(detectiveLevel, rules);
        for (int g = nextGame++; g < o.games; g = nextGame++) {
          const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(g);
          const MatchResult result = playMatch(rules, *jack, *detectives, seed, o.budget);
          std::lock_guard<std::mutex> hold(lock);
          tally.add(result);
          // Long runs say how far they have come, on the error stream.
          if (o.progress && (tally.games + tally.failed) % o.progress == 0) std::cerr << tally.line() << std::endl;
          if (!o.record.empty()) {
            const auto file = std::filesystem::path(o.record) /
                              ("history_" + std::string(levelName(jackLevel)) + "-jack_" +
                               std::string(levelName(detectiveLevel)) + "-detectives_seed" + std::to_string(seed) +
                               ".json");
            std::ofstream out(file, std::ios::binary);
            out << result.history.toJson().dump();
            if (!out) recordFailed = true;
          }
        }
      };
#ifdef __EMSCRIPTEN__
      worker();
#else
      std::vector<std::thread> pool;
      for (int t = 0; t < std::min(o.threads, o.games); ++t) pool.emplace_back(worker);
      for (auto& t : pool) t.join();
#endif
      std::cout << (o.json ? tally.json() : tally.line()) << std::endl;
      for (const auto& p : tally.problems) std::cerr << "broken game: " << p << "\n";
      if (recordFailed) {
        std::cerr << "nighttrail-arena: a history file could not be written in " << o.record << "\n";
        return 1;
      }
      if (tally.failed) return 1;
    }
  return 0;
}
