#pragma once
// The detectives played as a team, one detective after the other in their
// order: each is placed, or moves and then searches the spots beside it
// that Jack's trail may cross (a search that finds nothing leaves its turn
// open, so it goes on to the next), asking ARREST where he is likely
// enough to stand. What is left to a level is where each detective goes;
// the order of play is read off the table (the active detective), so a
// resumed game plays on as it would have.
#include <memory>
#include <vector>

#include "game/knowledge/knowledge.h"
#include "game/players/belief.h"
#include "game/players/board_tables.h"
#include "game/players/player.h"

namespace nt::game::players {

class DetectiveTeam : public DetectivePlayer {
 public:
  // `searchesEach`: how many searches the team makes in a turn for each
  // detective that has played (0: as many as find nothing).
  DetectiveTeam(const rules::Rules& rules, double arrestAt, int searchesEach);
  rules::Action decide(const PublicTable& table, const Decision& decision) override;

 protected:
  // Where detective i goes, among `options` (the crossing it stands on
  // first); `steps[k]` is what reaching options[k] costs of its three.
  virtual int chooseCrossing(const PublicTable& table, const Belief& belief, int i, const std::vector<int>& options,
                             const std::vector<int>& steps, const Decision& decision) = 0;

  // The spots the detectives aim at: where he can be, or while he is off
  // the board this night's crimes.
  static SpotSet aims(const PublicTable& table, const Belief& belief);
  // The sum of steps from crossing c to every aim, and a large surcharge
  // for a crossing another detective holds (five on one crossing block one).
  int spread(const PublicTable& table, const SpotSet& aims, int i, int c) const;
  // The spot detective i should search from crossing c, 0 for none.
  int searchFrom(const PublicTable& table, const Belief& belief, int c) const;

  const rules::Rules& rules_;
  BoardTables tables_;
  knowledge::Knowledge knowledge_;
  double arrestAt_;
  int searchesEach_;
};

// One move ahead: each detective goes where the summed steps to every spot
// Jack can be on are fewest, then makes one search.
class GreedyDetectives : public DetectiveTeam {
 public:
  explicit GreedyDetectives(const rules::Rules& rules);

 protected:
  int chooseCrossing(const PublicTable& table, const Belief& belief, int i, const std::vector<int>& options,
                     const std::vector<int>& steps, const Decision& decision) override;
};

// Each crossing a detective may go to is tried in nights played out from
// trails drawn among those that fit (his spot now and a hideout that fits
// every night so far), picked by UCB, and the one with the most nights won
// for the detectives is taken. Each detective searches every spot beside it
// that his trail may cross, until one finds something.
class StrongDetectives : public DetectiveTeam {
 public:
  explicit StrongDetectives(const rules::Rules& rules);

 protected:
  int chooseCrossing(const PublicTable& table, const Belief& belief, int i, const std::vector<int>& options,
                     const std::vector<int>& steps, const Decision& decision) override;
};

}  // namespace nt::game::players
