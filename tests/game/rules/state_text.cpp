/*
 * Flattens a game state into an ordered list of name and value strings, which both public
 * functions build on. One joins the list into a single line, the other compares two lists entry by
 * entry. Only what the list holds can show up, so a member left out of it is neither printed nor
 * reported as a difference.
 */
#include "game/rules/state_text.h"

#include <sstream>
#include <vector>

namespace nt::game::rules::testing {

namespace {

std::vector<std::pair<std::string, std::string>> fields(const GameState& s) {
  std::vector<std::pair<std::string, std::string>> f;
  // The unary plus in here promotes small integers to int, so a std::uint8_t of 65 prints as "65"
  // and not as the letter A.
  auto add = [&](const std::string& name, auto value) {
    std::ostringstream o;
    o << +value;
    f.emplace_back(name, o.str());
  };
  add("mode", static_cast<int>(s.mode));
  add("phase", static_cast<int>(s.phase));
  add("player", static_cast<int>(s.currentPlayer));
  add("night", s.night);
  add("moveCount", s.moveCount);
  add("active", s.activeDetective);
  add("hideout", s.hideout);
  add("jackPosition", s.jackPosition);
  add("jackInPlay", s.jackInPlay);
  add("jackMoves", s.jackMoves);
  add("carriageActive", s.carriageActive);
  add("alleyActive", s.alleyActive);
  add("carriageCount", s.carriageCount);
  add("alleyCount", s.alleyCount);
  add("carriageButton", static_cast<int>(s.carriageButton));
  add("alleyButton", s.alleyButton);
  add("crimeTarget", s.crimeTarget);
  add("crimeCount", s.crimeCount);
  std::string crimes;
  for (int k = 0; k < s.crimeSpotCount; ++k) crimes += std::to_string(s.crimeSpots[static_cast<std::size_t>(k)]) + " ";
  f.emplace_back("crimeSpots", crimes);
  for (int i = 1; i <= kDetectives; ++i) {
    const auto& d = s.detective(i);
    // Moves and spot follow the in-play flag: in play with 3 moves on crossing 4 reads "1/3@4".
    f.emplace_back("detective" + std::to_string(i),
                   std::to_string(d.inplay) + "/" + std::to_string(d.moves) + "@" + std::to_string(d.spot));
  }
  add("questionSpot", s.questionSpot);
  // Winner in the tens, way of ending in the units: 1 and 2 give 12.
  add("outcome", static_cast<int>(s.outcome.winner) * 10 + static_cast<int>(s.outcome.how));
  std::string tokens;
  for (std::size_t n = 1; n < s.tokens.size(); ++n)
    if (s.tokens[n] != SpotToken::None) tokens += std::to_string(n) + ":" + std::to_string(static_cast<int>(s.tokens[n])) + " ";
  f.emplace_back("tokens", tokens);
  std::string searched;
  s.searched.forEach([&](int n) { searched += std::to_string(n) + " "; });
  f.emplace_back("searched", searched);
  return f;
}

}  // namespace

std::string stateText(const GameState& s) {
  std::string out;
  for (const auto& [name, value] : fields(s)) out += name + "=" + value + " ";
  return out;
}

std::string stateDifferences(const GameState& want, const GameState& got) {
  const auto a = fields(want), b = fields(got);
  std::string out;
  // Pairing by index works because the list has the same names in the same order for every state;
  // equal lists give an empty string.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].second != b[i].second) out += a[i].first + ": " + a[i].second + " vs " + b[i].second + "; ";
  return out;
}

}  // namespace nt::game::rules::testing
