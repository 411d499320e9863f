// The knowledge over random Hidden Jack games on the real board, played by
// the model: after every action the true spot is in the set of possible
// spots and the true hideout in the possible hideouts; and now and then,
// for every spot of the set, a trail drawn among those that end there fits
// everything seen (by the independent judge), so no spot of the set is one
// no fitting trail reaches.
//
// NT_KNOWLEDGE_GAMES=N plays N games (a couple of dozen by default).
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "game/knowledge/knowledge.h"
#include "game/knowledge/trail_check.h"
#include "game/rules/random_player.h"
#include "game/support/game_rig.h"

namespace nt::game::knowledge::testing {
namespace {

using rules::GameState;

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// Every spot of the night's set has a fitting trail ending on it: one is
// drawn with the end pinned (the open board's kind of fact) and judged
// against the night as seen.
void everySpotHasATrail(const RouteFinder& routes, const PublicNight& night, const SpotSet& possible,
                        std::mt19937_64& rng, std::vector<std::string>& failures) {
  possible.forEach([&](int spot) {
    PublicNight pinned = night;
    pinned.searches.push_back({spot, Finding::JackHere, static_cast<int>(night.steps.size())});
    const auto trail = NightTrails(routes, pinned).sampleTrail(rng);
    if (!trail) failures.push_back("no trail ends on " + std::to_string(spot));
    else if (const auto why = trailMisfit(routes, night, *trail); !why.empty())
      failures.push_back("the trail drawn to " + std::to_string(spot) + " does not fit: " + why);
    else if (trail->back() != spot) failures.push_back("the trail drawn to " + std::to_string(spot) + " ends elsewhere");
  });
}

TEST(KnowledgeOverRandomGames, HoldsTheTruthAndOnlyWhatSomeTrailReaches) {
  const auto board = nt::game::testing::realBoard();
  BoardGraph graph(board);
  rules::Rules r(graph);
  const int games = envInt("NT_KNOWLEDGE_GAMES", 25);
  std::vector<rules::Action> buffer;
  int checkedSets = 0;
  for (int g = 0; g < games && !::testing::Test::HasFailure(); ++g) {
    std::mt19937_64 rng(static_cast<unsigned>(g) + 1);
    GameState s = r.newGame(rules::Mode::HiddenJack);
    PublicView view;
    Knowledge k(r.routes());
    std::vector<std::string> failures;
    for (int step = 0; step < 3000 && !s.over() && failures.empty(); ++step) {
      const rules::Action a = rules::randomAction(r, s, rng, buffer);
      const GameState next = r.apply(s, a);
      observe(view, s, a, next);
      s = next;
      k.update(view);
      const std::string where = "game " + std::to_string(g) + " step " + std::to_string(step) + ": ";
      if (!k.problem().empty()) failures.push_back(where + k.problem());
      if (s.jackInPlay && !k.possibleNow().test(s.jackPosition))
        failures.push_back(where + "Jack's spot " + std::to_string(s.jackPosition) + " is not in the set");
      if (s.hideout && !k.possibleHideouts().test(s.hideout)) failures.push_back(where + "the hideout is ruled out");
      if (s.jackInPlay && std::uniform_int_distribution<int>(0, 59)(rng) == 0) {
        std::vector<std::string> misfits;
        everySpotHasATrail(r.routes(), view.nights.back(), k.possibleNow(), rng, misfits);
        for (const auto& m : misfits) failures.push_back(where + m);
        ++checkedSets;
      }
    }
    for (const auto& f : failures) ADD_FAILURE() << f;
  }
  EXPECT_GT(checkedSets, 0);
}

}  // namespace
}  // namespace nt::game::knowledge::testing
