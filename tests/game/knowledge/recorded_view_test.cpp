// The public view read from a game's records, over random Hidden Jack games
// played through the controller (taps, tokens, searches, arrests, undos):
// after every action the knowledge built on it holds Jack's true spot and
// his true hideout and refuses no night (a finding misread, a blockade or a
// token wrong, would leave no trail that fits, or drop the truth); and the
// same records with Jack's secret changed (where each of his moves went,
// where the carriage move began, the hideout) give the same view. The move
// slots of each night's moves follow one another from his crime's.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "game/controller_state.h"
#include "game/knowledge/knowledge.h"
#include "game/knowledge/recorded_view.h"
#include "game/support/random_game.h"

namespace nt::game::knowledge {
namespace {

// The records with every secret of Jack's replaced by another value.
GameHistory withOtherSecrets(GameHistory h, std::mt19937& rng) {
  std::uniform_int_distribution<int> spot(1, 195);
  h.setHideout(spot(rng));
  for (int n = 1; n <= kNights; ++n) {
    // His first taps of a night are its crimes, open to all.
    int crimesLeft = nightTokens(n)->crimes;
    for (int s = 1; s <= kSlots; ++s)
      for (HistoryRecord& r : h.slot(n, s)) {
        if (r.kind != RecordKind::SpotTap || r.action.token != sideName(Side::Jack)) continue;
        if (crimesLeft > 0) {
          --crimesLeft;
          continue;
        }
        r.action.spot = spot(rng);
        if (r.action.carriageTokenInplay) r.action.carriageTokenInplay = spot(rng);
      }
  }
  return h;
}

TEST(RecordedView, FitsTheTruthAndIgnoresJacksSecret) {
  int checked = 0;
  for (unsigned seed = 3; seed <= 60 * 3; seed += 3) {
    testing::RandomGame game(seed);
    ASSERT_EQ(game.mode, GameMode::Hidden);
    Controller& c = game.live.controller();
    const RouteFinder routes(c.graph());
    Knowledge k(routes);
    std::mt19937 rng(seed);
    std::vector<std::string> failures;
    game.onAction = [&] {
      if (!failures.empty() || c.night() < 1) return;
      // His spot is where his last move ends.
      c.finishRunningMoves();
      game.live.settle();
      const PublicView view = recordedView(c.history(), c.night());
      k.update(view);
      ++checked;
      const std::string where = "seed " + std::to_string(seed) + " night " + std::to_string(c.night()) + " move " +
                                std::to_string(c.moveCount());
      if (!k.problem().empty()) failures.push_back(where + ": " + k.problem());
      else if (c.pieces().jack.inplay && !k.possibleNow().test(c.jackPosition()))
        failures.push_back(where + ": Jack's spot " + std::to_string(c.jackPosition()) + " is not among the possible");
      else if (c.hideout() && !k.possibleHideouts().test(c.hideout()))
        failures.push_back(where + ": his hideout is not among the possible");
      if (recordedView(withOtherSecrets(c.history(), rng), c.night()) != view)
        failures.push_back(where + ": the view changes with Jack's secret");
      // Each move of a night in play has its cell on the sheet: his crime's
      // slot, then in order, never more than two further on (a carriage
      // counts two moves; an ordinary move and a carriage's after it share one).
      const StepSlots slots = recordedStepSlots(c.history(), c.night());
      for (std::size_t n = 0; n < view.nights.size(); ++n) {
        const PublicNight& night = view.nights[n];
        const std::size_t want = night.inPlay ? night.steps.size() + 1 : 0;
        if (slots[n].size() != want) {
          failures.push_back(where + ": " + std::to_string(slots[n].size()) + " slots for " + std::to_string(want) + " moves");
          continue;
        }
        for (std::size_t k = 1; k < slots[n].size(); ++k)
          if (slots[n][k] < slots[n][k - 1] || slots[n][k] > slots[n][k - 1] + 2)
            failures.push_back(where + ": move " + std::to_string(k) + " of night " + std::to_string(n + 1) +
                               " in slot " + std::to_string(slots[n][k]));
      }
    };
    game.play();
    for (const auto& f : failures) ADD_FAILURE() << f;
    for (const auto& f : game.failures) ADD_FAILURE() << f;
    if (!failures.empty()) break;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace nt::game::knowledge
