/*
 * Turns the text of a board file into a BoardData that is either complete or absent. loadBoardData
 * reads the file and hands its text to parseBoardData, which limits the nesting, parses the JSON,
 * has decode copy it entry by entry into integers and vectors, and then has checkInvariants
 * compare the lists with one another. The helpers report a fault by throwing Refused with a path
 * such as detective[3].links[0]; parseBoardData turns that into the error text of the BoardLoad.
 */
#include "game/board/board_data.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace nt::game {

namespace {

using nlohmann::json;

// The board file nests four levels deep; anything far deeper is refused before
// decoding, so hostile input cannot exhaust the stack.
constexpr int kMaxNesting = 32;

// Decoding stops at the first fault; the message says where and what.
struct Refused {
  std::string reason;
};

// Uses one pass with a counter and no recursion, so its own stack use does not grow with depth.
// Brackets inside strings do not count. 32 open brackets pass and the 33rd gives true; whether
// they match is left to the parser.
bool nestedTooDeeply(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped character is skipped whatever it is, so an escaped quote does not end the
      // string, while a quote after an escaped backslash does.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

const json& member(const json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) throw Refused{where + ": missing \"" + key + "\""};
  return *it;
}

// The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
// those as well, so the unsigned branch comes first; otherwise a value above the int64 range could
// wrap to a negative one. 2147483648 is out of range, and 2.0 is stored as a floating-point number
// and refused as not an integer.
int integer(const json& value, const std::string& where) {
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX))
      throw Refused{where + ": number out of range"};
    return static_cast<int>(value.get<std::uint64_t>());
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < INT_MIN || v > INT_MAX) throw Refused{where + ": number out of range"};
    return static_cast<int>(v);
  }
  throw Refused{where + ": not an integer"};
}

const json& array(const json& value, const std::string& where) {
  if (!value.is_array()) throw Refused{where + ": not a list"};
  return value;
}

const json& object(const json& value, const std::string& where) {
  if (!value.is_object()) throw Refused{where + ": not an object"};
  return value;
}

std::vector<int> integers(const json& value, const std::string& where) {
  std::vector<int> out;
  out.reserve(array(value, where).size());
  for (std::size_t i = 0; i < value.size(); ++i) out.push_back(integer(value[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

std::string at(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Both bounds are allowed, and an empty list passes. With 196 third in the first entry's list, the
// message is jack[0].connected[2]: 196 is not a JackSpot.
void requireRange(const std::vector<int>& values, int low, int high, const std::string& where, const char* what) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] < low || values[i] > high)
      throw Refused{where + "[" + std::to_string(i) + "]: " + std::to_string(values[i]) + " is not " + what};
  }
}

BoardData decode(const json& root) {
  object(root, "board");
  BoardData board;

  const json& jack = array(member(root, "jack", "board"), "jack");
  for (std::size_t i = 0; i < jack.size(); ++i) {
    const std::string where = at("jack", i);
    const json& e = object(jack[i], where);
    board.jack.push_back({integer(member(e, "spot", where), where + ".spot"),
                          integer(member(e, "x", where), where + ".x"), integer(member(e, "y", where), where + ".y"),
                          integers(member(e, "connected", where), where + ".connected")});
  }
  const json& detective = array(member(root, "detective", "board"), "detective");
  for (std::size_t i = 0; i < detective.size(); ++i) {
    const std::string where = at("detective", i);
    const json& e = object(detective[i], where);
    board.detective.push_back({integer(member(e, "id", where), where + ".id"),
                               integer(member(e, "x", where), where + ".x"),
                               integer(member(e, "y", where), where + ".y"),
                               integers(member(e, "jacks", where), where + ".jacks"),
                               integers(member(e, "links", where), where + ".links")});
  }
  const json& proxies = array(member(root, "proxyPoints", "board"), "proxyPoints");
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    const std::string where = at("proxyPoints", i);
    const json& e = object(proxies[i], where);
    board.proxyPoints.push_back({integer(member(e, "id", where), where + ".id"),
                                 integer(member(e, "x", where), where + ".x"),
                                 integer(member(e, "y", where), where + ".y"),
                                 integers(member(e, "jacks", where), where + ".jacks")});
  }
  const json& neighbours = array(member(root, "neighbourPoints", "board"), "neighbourPoints");
  for (std::size_t i = 0; i < neighbours.size(); ++i)
    board.neighbourPoints.push_back(integers(neighbours[i], at("neighbourPoints", i)));
  return board;
}

// The four invariants the graph build and the route searches rely on.
void checkInvariants(const BoardData& board) {
  if (board.jack.size() != kJackSpotCount)
    throw Refused{"jack: " + std::to_string(board.jack.size()) + " entries, not " + std::to_string(kJackSpotCount)};
  // Position i must hold number i + 1, which is what lets BoardGraph find a spot by indexing with
  // spot - 1. Gaps and repeats both fail: the numbers 1, 2, 2 stop at jack[2].spot: 2, not 3.
  for (std::size_t i = 0; i < board.jack.size(); ++i) {
    if (board.jack[i].spot != static_cast<int>(i) + 1)
      throw Refused{at("jack", i) + ".spot: " + std::to_string(board.jack[i].spot) + ", not " + std::to_string(i + 1)};
  }
  if (board.neighbourPoints.size() != kJackSpotCount)
    throw Refused{"neighbourPoints: " + std::to_string(board.neighbourPoints.size()) + " lists, not " +
                  std::to_string(kJackSpotCount)};
  // The number of crossings is not fixed, so the list's own length is the upper bound for links;
  // the id check below makes that bound equal to the highest id.
  const int crossings = static_cast<int>(board.detective.size());
  for (std::size_t i = 0; i < board.detective.size(); ++i) {
    if (board.detective[i].id != static_cast<int>(i) + 1)
      throw Refused{at("detective", i) + ".id: " + std::to_string(board.detective[i].id) + ", not " +
                    std::to_string(i + 1)};
  }
  for (std::size_t i = 0; i < board.jack.size(); ++i)
    requireRange(board.jack[i].connected, 1, kJackSpotCount, at("jack", i) + ".connected", "a JackSpot");
  for (std::size_t i = 0; i < board.neighbourPoints.size(); ++i)
    requireRange(board.neighbourPoints[i], 1, kJackSpotCount, at("neighbourPoints", i), "a JackSpot");
  for (std::size_t i = 0; i < board.detective.size(); ++i) {
    requireRange(board.detective[i].jacks, 1, kJackSpotCount, at("detective", i) + ".jacks", "a JackSpot");
    requireRange(board.detective[i].links, 1, crossings, at("detective", i) + ".links", "a crossing id");
  }
  std::set<int> inPassage;
  for (std::size_t i = 0; i < board.proxyPoints.size(); ++i) {
    const auto& jacks = board.proxyPoints[i].jacks;
    requireRange(jacks, 1, kJackSpotCount, at("proxyPoints", i) + ".jacks", "a JackSpot");
    // The set drops repeats within one passage, so a spot listed twice there is accepted, while
    // the same spot in a second passage is refused. BoardGraph keeps one proxy pointer per spot
    // and could not hold both.
    const std::set<int> own(jacks.begin(), jacks.end());
    for (int spot : own) {
      if (!inPassage.insert(spot).second)
        throw Refused{at("proxyPoints", i) + ".jacks: JackSpot " + std::to_string(spot) +
                      " is already in another ProxyPoint"};
    }
  }
}

}  // namespace

// Refused does not derive from std::exception, so it needs its own handler. The last handler takes
// whatever else is thrown, because an exception leaving a noexcept function ends the program.
BoardLoad parseBoardData(std::string_view text) noexcept {
  try {
    if (nestedTooDeeply(text)) return {nullptr, "board: nested too deeply"};
    const json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // With exceptions turned off, a syntax error shows only as a discarded value, so it has to be
    // tested before decode.
    if (root.is_discarded()) return {nullptr, "board: not valid JSON"};
    auto board = std::make_shared<BoardData>(decode(root));
    checkInvariants(*board);
    return {std::move(board), {}};
  } catch (const Refused& r) {
    return {nullptr, r.reason};
  } catch (const std::exception& e) {
    return {nullptr, std::string("board: ") + e.what()};
  } catch (...) {
    return {nullptr, "board: could not be decoded"};
  }
}

BoardLoad loadBoardData(const std::filesystem::path& path) noexcept {
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, "cannot open " + path.string()};
    std::ostringstream text;
    text << in.rdbuf();
    // Reaching the end of the file does not set bad, so only a real read error stops here. An
    // empty file goes on as empty text and is refused as board: not valid JSON.
    if (in.bad()) return {nullptr, "cannot read " + path.string()};
    return parseBoardData(text.str());
  } catch (...) {
    return {nullptr, "cannot read board data"};
  }
}

}  // namespace nt::game
