#pragma once
// What the detectives believe of Jack's night, from trails drawn among all
// those that fit the public view: how likely each spot is to be his now and
// to lie on his trail. The draws are seeded by the game and by the facts
// seen so far alone, so the same facts give the same belief, and a search
// is answered as it was meant when it was chosen.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "game/knowledge/knowledge.h"
#include "game/players/public_table.h"
#include "game/rules/game_state.h"

namespace nt::game::players {

struct Belief {
  static constexpr int kDraws = 160;

  std::array<double, rules::kMaxJackSpots + 1> now{};    // chance he stands there
  std::array<double, rules::kMaxJackSpots + 1> trail{};  // chance his trail token lies there
  SpotSet possibleNow;   // where he can be (every fitting trail, not only the drawn ones)
  SpotSet hideouts;      // where his hideout can be
  std::vector<std::vector<int>> draws;  // the drawn trails
  bool known = false;    // he is on the board and some trail fits

  static Belief of(const knowledge::Knowledge& knowledge, const PublicTable& table, std::uint64_t gameSeed);
};

// A seed made of the facts of the public view (the crimes, moves and
// findings of each night).
std::uint64_t factsSeed(const knowledge::PublicView& view, std::uint64_t gameSeed);

}  // namespace nt::game::players
