#pragma once
// What the tests of whole games need around the app binary: playing a script
// of tests/e2e in a folder of its own, and reading back what it left there
// (its dumps, its event log, the saved game).
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_history.h"
#include "run_app.h"

namespace nt::testing {

inline std::vector<nlohmann::json> readEvents(const std::filesystem::path& p) {
  std::vector<nlohmann::json> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

inline nlohmann::json readJson(const std::filesystem::path& p) { return nlohmann::json::parse(readText(p)); }

inline std::filesystem::path e2eScript(const std::string& name) {
  return std::filesystem::path(NT_SOURCE_DIR) / "tests" / "e2e" / name;
}

// Runs a script in `dir` (its shots and dumps land in dir/out, the saved
// games in dir/docs).
inline AppRun playScript(const std::filesystem::path& dir, const std::string& script, const std::string& extra = "") {
  std::filesystem::create_directories(dir / "out");
  return runApp("--headless --debug --documents " + (dir / "docs").string() + " --script " +
                    e2eScript(script).string() + " " + extra,
                "cd " + dir.string() + " &&");
}

// The tappable object of that name, or the tappable part of the piece of that name.
inline const nlohmann::json* findObject(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name || o["piece"] == name) return &o;
  return nullptr;
}

// A piece's place relative to the board (the centre of location 1's area),
// in content units: independent of where the map has been panned.
inline std::pair<double, double> onBoard(const nlohmann::json& dump, const std::string& piece) {
  const nlohmann::json* ref = findObject(dump, "jack:1");
  const nlohmann::json* o = findObject(dump, piece);
  if (!ref || !o) return {1e9, 1e9};
  auto cx = [](const nlohmann::json& r) {
    return r["content"]["x"].get<double>() + r["content"]["width"].get<double>() / 2;
  };
  auto cy = [](const nlohmann::json& r) {
    return r["content"]["y"].get<double>() + r["content"]["height"].get<double>() / 2;
  };
  return {cx(*o) - cx(*ref), cy(*o) - cy(*ref)};
}

inline std::optional<game::GameHistory> loadHistory(const std::filesystem::path& p, bool requireHideout = true) {
  std::ifstream in(p);
  if (!in) return std::nullopt;
  return game::GameHistory::fromJson(nlohmann::json::parse(readText(p)), 195, 238, requireHideout).history;
}

}  // namespace nt::testing
