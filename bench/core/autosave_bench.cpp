// One autosave, as the controller makes it after every action: the recorded
// game turned into its JSON form and written atomically to the resume file
// (temporary file, fsync, rename, directory fsync). The game is the largest
// a four-night game can reasonably hold: every night runs all 20 move slots,
// and each slot has Jack's move, five detective moves, two searches and the
// two turn changes.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "framework/files.h"
#include "framework/json_store.h"
#include "game/game_history.h"
#include "settings/build_settings.h"

namespace {

using namespace nt::game;

HistoryRecord record(RecordKind kind, int spot, const char* player, int detective, int night, int move,
                     const char* token) {
  HistoryRecord r;
  r.kind = kind;
  r.action = {.spot = spot, .currentPlayer = player, .activeDetective = detective, .nightCount = night,
              .moveCount = move, .token = token};
  return r;
}

GameHistory fullGame() {
  GameHistory h;
  h.setHideout(60);
  for (int night = 1; night <= kNights; ++night) {
    for (int move = 1; move <= kSlots; ++move) {
      const int spot = 1 + (night * 37 + move * 11) % 195;
      h.append(night, move, record(RecordKind::SpotTap, spot, "jack", 0, night, move, "jack"));
      h.append(night, move, record(RecordKind::ToggleCurrentPlayer, 0, "jack", 0, night, move, ""));
      for (int d = 1; d <= 5; ++d)
        h.append(night, move, record(RecordKind::SpotTap, 1 + (spot + d * 7) % 234, "detective", d, night, move,
                                     "detective"));
      for (int s = 0; s < 2; ++s)
        h.append(night, move, record(RecordKind::PlaceClue, 1 + (spot + s) % 195, "detective", 1, night, move,
                                     "jack"));
      h.append(night, move, record(RecordKind::ToggleCurrentPlayer, 0, "detective", 1, night, move, ""));
    }
  }
  return h;
}

std::size_t recordCount(const GameHistory& h) {
  std::size_t n = 0;
  for (const auto& night : h.nights())
    for (const auto& slot : night) n += slot.size();
  return n;
}

// A documents folder on the same disk as the app's, removed at exit.
struct Documents {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("nighttrail-bench-saves-" + std::to_string(::getpid()));
  nt::Files files{"", dir};
  Documents() { std::filesystem::create_directories(dir); }
  ~Documents() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Documents& documents() {
  static Documents d;
  return d;
}

void BM_Autosave_FullGame(benchmark::State& state) {
  const GameHistory history = fullGame();
  const nt::JsonStore store(documents().files);
  const std::string name = nt::settings::BuildSettings{}.resumeFileName();
  for (auto _ : state) {
    const auto saved = store.save(name, history.toJson());
    if (!saved) {
      state.SkipWithError(saved.reason.c_str());
      break;
    }
  }
  state.counters["records"] = static_cast<double>(recordCount(history));
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(documents().dir / name));
}

// Its parts: the history turned into JSON values, and the store's save of
// those values (their text, the write, the two fsyncs and the rename).
void BM_Autosave_HistoryToJson(benchmark::State& state) {
  const GameHistory history = fullGame();
  for (auto _ : state) benchmark::DoNotOptimize(history.toJson());
}

void BM_Autosave_StoreSave(benchmark::State& state) {
  const nlohmann::json json = fullGame().toJson();
  const nt::JsonStore store(documents().files);
  for (auto _ : state) benchmark::DoNotOptimize(store.save("write_only.json", json));
}

BENCHMARK(BM_Autosave_FullGame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Autosave_HistoryToJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Autosave_StoreSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
