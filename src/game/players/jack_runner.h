#pragma once
// Computer Jack: the hideout, WAIT or KILL, the crimes and every move. A
// move is chosen as a whole plan (an ordinary move, an alley, or the
// carriage's two legs) among those that still let him enter the hideout in
// time with the blockade as it stands; the plan is found again from the
// table at each of its steps, so nothing but the game itself is carried
// from one decision to the next. He enters the hideout whenever he can. What is
// left to a level is how the plans are weighed.
#include <vector>

#include <random>

#include "game/knowledge/knowledge.h"
#include "game/players/board_tables.h"
#include "game/players/night_sim.h"
#include "game/players/player.h"

namespace nt::game::players {

struct JackPlan {
  enum class Kind { Ordinary, Alley, Carriage } kind = Kind::Ordinary;
  int to = 0;       // where the plan ends
  int homeCost = 0; // the move counts from there to the hideout
};

class JackRunner : public JackPlayer {
 public:
  explicit JackRunner(const rules::Rules& rules);
  rules::Action decide(const rules::GameState& game, const knowledge::PublicView& view,
                       const Decision& decision) override;

 protected:
  // The plan to take among `plans` (none empty, each in time).
  virtual std::size_t choosePlan(const rules::GameState& game, const std::vector<JackPlan>& plans,
                                 const Decision& decision) = 0;
  // The crime scene among `spots` (each in reach of the hideout).
  virtual int chooseCrime(const rules::GameState& game, const std::vector<int>& spots, const Decision& decision) = 0;
  // At a night's start, with a WAIT still allowed: whether to take it (one
  // move more for the night) rather than KILL at the count reached.
  virtual bool chooseWait(const rules::GameState& game, const Decision& decision) = 0;

  // The spots a crime that brings him into play may take if he KILLs at
  // `moveCount`: home stays in reach with a move or two to spare.
  std::vector<int> crimesInReach(const rules::GameState& game, int moveCount) const;

  // The fewest detective steps to j from where they stand.
  int exposure(const rules::GameState& game, int j) const { return tables_.nearestDetective(game, j); }
  // The spot farthest from the detectives' crossings (ties drawn at random).
  int farthest(const rules::GameState& game, const std::vector<int>& spots, const Decision& decision) const;

  const rules::Rules& rules_;
  BoardTables tables_;
  knowledge::Knowledge knowledge_;

 private:
  std::vector<JackPlan> plans(const rules::GameState& game) const;
  rules::Action hideout(const rules::GameState& game, const Decision& decision) const;
};

class GreedyJack : public JackRunner {
 public:
  using JackRunner::JackRunner;

 protected:
  std::size_t choosePlan(const rules::GameState& game, const std::vector<JackPlan>& plans,
                         const Decision& decision) override;
  int chooseCrime(const rules::GameState& game, const std::vector<int>& spots, const Decision& decision) override;
  // WAITs while the crimes farthest from the detectives would leave him too
  // few moves beyond the way home.
  bool chooseWait(const rules::GameState& game, const Decision& decision) override;
};

// Each plan is tried in nights played out against detectives who know only
// where he can be (the public knowledge, widened with each move he makes
// and narrowed by each search that finds nothing), picked by UCB; the plan
// with the fewest nights lost is taken. Crimes are weighed the same way.
class StrongJack : public JackRunner {
 public:
  using JackRunner::JackRunner;

 protected:
  std::size_t choosePlan(const rules::GameState& game, const std::vector<JackPlan>& plans,
                         const Decision& decision) override;
  int chooseCrime(const rules::GameState& game, const std::vector<int>& spots, const Decision& decision) override;
  // KILL now and WAIT once are weighed as the crimes are, in nights played
  // out from a crime in reach at either count.
  bool chooseWait(const rules::GameState& game, const Decision& decision) override;

 private:
  // The share of nights lost from a crime at `spot` with the night at `moveCount`.
  std::vector<int> crimePool(const rules::GameState& game, std::vector<int> spots) const;
  static constexpr std::size_t kCrimePool = 16;
  double crimeNight(const rules::GameState& game, int spot, int moveCount, const NightPlayout& playout,
                    std::mt19937_64& rng) const;
  template <class Start>
  std::size_t bestBySearch(std::size_t count, const Decision& decision, Start start);
};

}  // namespace nt::game::players
