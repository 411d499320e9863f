#pragma once
// The computer players. Jack's side is handed the whole game (he knows his
// own secrets) with the public view beside it, for what the detectives can
// know of him; the detectives' side is handed only the PublicTable. Each
// decision gives one legal action of the side whose turn it is, and is
// reproducible: the same table, the same seed and an iteration budget give
// the same action (a time budget gives as many iterations as fit, which
// depends on the machine).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/knowledge/public_view.h"
#include "game/players/level.h"
#include "game/players/public_table.h"
#include "game/rules/action.h"
#include "game/rules/game_state.h"
#include "game/rules/rules.h"

namespace nt::game::players {


// How long the strong players search: a fixed number of playouts when
// `iterations` is set (tests, replays), else as many as fit in `ms`. The
// search runs in slices of a few playouts, so a caller without threads
// can spread it over frames.
struct Budget {
  int iterations = 0;
  double ms = 200;
};

struct SearchSlices;

struct Decision {
  std::uint64_t seed = 0;  // the game's seed and the decision's number, mixed
  Budget budget;
  // Set to spread the searches of an iteration budget over several calls
  // of decide() (search_slices.h); null: one call does the whole decision.
  SearchSlices* slices = nullptr;
};

// Whether the action of this phase is Jack's (hideout, WAIT or KILL, his
// turn, the hideout offer) or the detectives'.
bool jacksDecision(rules::Phase phase);

class JackPlayer {
 public:
  virtual ~JackPlayer() = default;
  virtual rules::Action decide(const rules::GameState& game, const knowledge::PublicView& view,
                               const Decision& decision) = 0;
};

class DetectivePlayer {
 public:
  virtual ~DetectivePlayer() = default;
  virtual rules::Action decide(const PublicTable& table, const Decision& decision) = 0;
};

// The rules must outlive the players.
std::unique_ptr<JackPlayer> makeJack(Level level, const rules::Rules& rules);
std::unique_ptr<DetectivePlayer> makeDetectives(Level level, const rules::Rules& rules);

// A seed for decision `index` of the game seeded `seed` (splitmix64).
std::uint64_t decisionSeed(std::uint64_t seed, std::uint64_t index);

}  // namespace nt::game::players
