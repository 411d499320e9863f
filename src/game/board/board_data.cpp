#include "game/board/board_data.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace nt::game {

namespace {

using nlohmann::json;

// Reads one field as an int, or says what is wrong with it.
bool readInt(const json& obj, const char* key, int& out, std::string& error, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer()) {
    error = where + ": \"" + key + "\" must be a whole number";
    return false;
  }
  const auto v = it->get<long long>();
  if (v < -1000000 || v > 1000000) {
    error = where + ": \"" + key + "\" is out of range";
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

bool readIntList(const json& value, std::vector<int>& out, std::string& error, const std::string& where) {
  if (!value.is_array()) {
    error = where + " must be a list of numbers";
    return false;
  }
  out.clear();
  out.reserve(value.size());
  for (const auto& v : value) {
    if (!v.is_number_integer()) {
      error = where + " must hold whole numbers only";
      return false;
    }
    const auto n = v.get<long long>();
    if (n < -1000000 || n > 1000000) {
      error = where + " holds a number out of range";
      return false;
    }
    out.push_back(static_cast<int>(n));
  }
  return true;
}

bool readListField(const json& obj, const char* key, std::vector<int>& out, std::string& error,
                   const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    error = where + ": \"" + key + "\" is missing";
    return false;
  }
  return readIntList(*it, out, error, where + " \"" + key + "\"");
}

bool allIn(const std::vector<int>& list, int lo, int hi) {
  for (int v : list)
    if (v < lo || v > hi) return false;
  return true;
}

std::string decode(const json& root, BoardData& b) {
  std::string e;
  if (!root.is_object()) return "the board data must be a JSON object";
  for (const char* key : {"jack", "detective", "proxyPoints", "neighbourPoints"})
    if (!root.contains(key) || !root[key].is_array()) return std::string("\"") + key + "\" must be a list";

  for (const auto& j : root["jack"]) {
    const std::string where = "jack entry " + std::to_string(b.jack.size() + 1);
    if (!j.is_object()) return where + " must be an object";
    JackSpotData d;
    if (!readInt(j, "spot", d.spot, e, where) || !readInt(j, "x", d.x, e, where) || !readInt(j, "y", d.y, e, where) ||
        !readListField(j, "connected", d.connected, e, where))
      return e;
    b.jack.push_back(std::move(d));
  }
  for (const auto& j : root["detective"]) {
    const std::string where = "detective entry " + std::to_string(b.detective.size() + 1);
    if (!j.is_object()) return where + " must be an object";
    DetectiveSpotData d;
    if (!readInt(j, "id", d.id, e, where) || !readInt(j, "x", d.x, e, where) || !readInt(j, "y", d.y, e, where) ||
        !readListField(j, "jacks", d.jacks, e, where) || !readListField(j, "links", d.links, e, where))
      return e;
    b.detective.push_back(std::move(d));
  }
  for (const auto& j : root["proxyPoints"]) {
    const std::string where = "proxy point " + std::to_string(b.proxyPoints.size() + 1);
    if (!j.is_object()) return where + " must be an object";
    ProxyPoint p;
    if (!readInt(j, "id", p.id, e, where) || !readInt(j, "x", p.x, e, where) || !readInt(j, "y", p.y, e, where) ||
        !readListField(j, "jacks", p.jacks, e, where))
      return e;
    b.proxyPoints.push_back(std::move(p));
  }
  for (const auto& j : root["neighbourPoints"]) {
    std::vector<int> list;
    if (!readIntList(j, list, e, "neighbour list " + std::to_string(b.neighbourPoints.size() + 1))) return e;
    b.neighbourPoints.push_back(std::move(list));
  }
  return "";
}

// The invariants the graph build and the route searches rely on.
std::string check(const BoardData& b) {
  const int spots = static_cast<int>(b.jack.size());
  const int crossings = static_cast<int>(b.detective.size());
  if (spots == 0) return "the board has no JackSpots";
  if (static_cast<int>(b.neighbourPoints.size()) != spots) return "there must be one neighbour list per JackSpot";
  for (int i = 0; i < spots; ++i) {
    if (b.jack[i].spot != i + 1) return "jack entry " + std::to_string(i + 1) + " must be spot " + std::to_string(i + 1);
    if (!allIn(b.jack[i].connected, 1, spots)) return "spot " + std::to_string(i + 1) + " is connected to no spot";
    if (!allIn(b.neighbourPoints[i], 1, spots)) return "neighbour list " + std::to_string(i + 1) + " names no spot";
  }
  for (int i = 0; i < crossings; ++i) {
    const auto& d = b.detective[i];
    if (d.id != i + 1) return "detective entry " + std::to_string(i + 1) + " must have id " + std::to_string(i + 1);
    if (!allIn(d.jacks, 1, spots)) return "crossing " + std::to_string(d.id) + " touches no such spot";
    if (!allIn(d.links, 1, crossings)) return "crossing " + std::to_string(d.id) + " links to no such crossing";
  }
  std::set<int> proxied;
  for (const auto& p : b.proxyPoints) {
    if (!allIn(p.jacks, 1, spots)) return "proxy point " + std::to_string(p.id) + " joins no such spot";
    for (int s : p.jacks) {
      if (proxied.count(s) && std::count(p.jacks.begin(), p.jacks.end(), s) == 1)
        return "spot " + std::to_string(s) + " is listed by two proxy points";
      proxied.insert(s);
    }
  }
  return "";
}

}  // namespace

BoardLoad parseBoardData(std::string_view jsonText) {
  json root = json::parse(jsonText.begin(), jsonText.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return {nullptr, "the board data is not JSON"};
  auto data = std::make_shared<BoardData>();
  if (auto e = decode(root, *data); !e.empty()) return {nullptr, e};
  if (auto e = check(*data); !e.empty()) return {nullptr, e};
  return {std::move(data), ""};
}

BoardLoad loadBoardData(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, "cannot open " + path.string()};
  std::ostringstream buf;
  buf << in.rdbuf();
  return parseBoardData(buf.str());
}

}  // namespace nt::game
