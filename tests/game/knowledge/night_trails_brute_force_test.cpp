// The knowledge against every trail, enumerated, on a small board: a 4 x 4
// grid of JackSpots with a crossing on each edge (crossings sharing a spot
// are linked), moves of up to two grid steps, alleys to the diagonals and
// one ProxyPoint. Each case draws a true trail, derives the facts from it
// and compares the sets after every move, the number of fitting trails
// and the possible hideouts with the enumeration.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "game/knowledge/knowledge.h"
#include "game/knowledge/trail_check.h"

namespace nt::game::knowledge::testing {
namespace {

// Builds a board small enough to try every trail on, and compares NightTrails and Knowledge with
// what that search finds. Grid::night draws a legal trail from a seed, a test adds searches that
// are true of it, and enumerate collects all trails trailMisfit accepts. The sets, the trail
// count, the hideouts and the sampled trails are then held against that list or against the judge.
// Facts must be true of the drawn trail, or the comparison would be about a night that cannot
// happen.
constexpr int kSide = 4;

// Spots are numbered from 1 row by row, so row 1, column 2 is 1 * 4 + 2 + 1 = 7. The diagonals are
// pushed once per spot in the same order, so entry i of neighbourPoints belongs to spot i + 1.
std::shared_ptr<const BoardData> gridBoard() {
  auto b = std::make_shared<BoardData>();
  auto spot = [](int r, int c) { return r * kSide + c + 1; };
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      JackSpotData j{spot(r, c), c * 100, r * 100, {}};
      for (int r2 = 0; r2 < kSide; ++r2)
        for (int c2 = 0; c2 < kSide; ++c2) {
          const int d = std::abs(r - r2) + std::abs(c - c2);
          if (d >= 1 && d <= 2) j.connected.push_back(spot(r2, c2));
        }
      b->jack.push_back(j);
      std::vector<int> diagonals;
      for (int dr : {-1, 1})
        for (int dc : {-1, 1})
          if (r + dr >= 0 && r + dr < kSide && c + dc >= 0 && c + dc < kSide) diagonals.push_back(spot(r + dr, c + dc));
      b->neighbourPoints.push_back(diagonals);
    }
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      if (c + 1 < kSide) b->detective.push_back({0, 0, 0, {spot(r, c), spot(r, c + 1)}, {}});
      if (r + 1 < kSide) b->detective.push_back({0, 0, 0, {spot(r, c), spot(r + 1, c)}, {}});
    }
  // Links need a second pass because a crossing can touch ones added after it. Ids are positions
  // plus one: crossing 1 joins spots 1 and 2, so it links to 2 (spots 1 and 5), 3 (2 and 3) and 4
  // (2 and 6).
  for (std::size_t i = 0; i < b->detective.size(); ++i) {
    auto& d = b->detective[i];
    d.id = static_cast<int>(i) + 1;
    for (std::size_t k = 0; k < b->detective.size(); ++k) {
      const auto& o = b->detective[k];
      if (k != i && std::find_first_of(d.jacks.begin(), d.jacks.end(), o.jacks.begin(), o.jacks.end()) != d.jacks.end())
        d.links.push_back(static_cast<int>(k) + 1);
    }
  }
  b->proxyPoints.push_back({1, 0, 0, {1, 3}});
  return b;
}

// Entry 0 of possible is the start, so there is one entry more than there are moves.
struct Enumerated {
  std::vector<std::set<int>> possible;  // after each move
  double trails = 0;
};

// Goes depth first, with one shared trail that grows by a spot before each call and loses it
// afterwards. Illegal moves are cut off at once, which keeps the search short. The night needs at
// least one crime, since the trail starts on the last.
Enumerated enumerate(const RouteFinder& routes, const PublicNight& night) {
  Enumerated out;
  out.possible.resize(night.steps.size() + 1);
  std::vector<int> trail{night.crimes.back()};
  const int spots = routes.graph().jackCount();
  std::function<void()> extend = [&] {
    if (trail.size() == night.steps.size() + 1) {
      // moveFits knows nothing of searches or of a carriage coming back, so the finished trail
      // still has to pass the full judge.
      if (!trailMisfit(routes, night, trail).empty()) return;
      out.trails += 1;
      // Spots are entered only from complete fitting trails, so possible[k] already reflects what
      // was found after move k, not just what can be reached in k moves.
      for (std::size_t k = 0; k < trail.size(); ++k) out.possible[k].insert(trail[k]);
      return;
    }
    for (int to = 1; to <= spots; ++to) {
      trail.push_back(to);
      if (moveFits(routes, night.steps[trail.size() - 2], trail[trail.size() - 2], to)) extend();
      trail.pop_back();
    }
  };
  extend();
  return out;
}

std::set<int> members(const SpotSet& s) {
  std::set<int> out;
  s.forEach([&](int n) { out.insert(n); });
  return out;
}

// Holds the board and route finder for each test and draws the nights. offTrail is public because
// the cases' lambdas call it through a plain Grid&, which protected access would not allow.
class Grid : public ::testing::Test {
 protected:
  Grid() : graph_(gridBoard()), routes_(graph_) {}

  // A night of `kinds` moves from `crime`, each with `blockedPerMove`
  // crossings taken at random, and the true trail through it.
  std::pair<PublicNight, std::vector<int>> night(unsigned seed, std::vector<StepKind> kinds, int crime,
                                                 int blockedPerMove = 2) {
    std::mt19937 rng(seed);
    PublicNight n;
    n.crimes = {crime};
    n.inPlay = true;
    std::vector<int> trail{crime};
    for (StepKind kind : kinds) {
      JackStep step{kind, {}};
      // The same crossing can be drawn twice, so a move may have fewer blocked than asked for.
      for (int b = 0; b < blockedPerMove; ++b)
        step.blocked.set(std::uniform_int_distribution<>(1, graph_.detectiveCount())(rng));
      std::vector<int> options;
      for (int to = 1; to <= graph_.jackCount(); ++to) {
        // Repeats the rule trailMisfit applies to the whole trail, as moveFits sees one move only.
        // The current step is not yet pushed, so steps.back() is the move before it and trail[size
        // - 2] is where the carriage set out.
        const bool back = kind == StepKind::CarriageSecond && trail.size() >= 2 && !n.steps.empty() &&
                          n.steps.back().kind == StepKind::CarriageFirst && to == trail[trail.size() - 2];
        if (!back && moveFits(routes_, step, trail.back(), to)) options.push_back(to);
      }
      // With no legal move the night is returned shorter than asked, still with one spot more than
      // it has steps.
      if (options.empty()) break;
      n.steps.push_back(step);
      trail.push_back(options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rng)]);
    }
    return {n, trail};
  }


 public:
  // A spot nowhere on the trail's first k + 1 spots.
  int offTrail(const std::vector<int>& trail, int k) {
    // Counts down from the highest spot; 0, which is no spot, would mean that all of them were
    // passed.
    for (int s = graph_.jackCount(); s >= 1; --s)
      if (std::find(trail.begin(), trail.begin() + k + 1, s) == trail.begin() + k + 1) return s;
    return 0;
  }

 protected:
  BoardGraph graph_;
  RouteFinder routes_;
};

TEST_F(Grid, TheSetsAfterEveryMoveAreThoseOfEveryFittingTrail) {
  using K = StepKind;
  const std::vector<K> five(5, K::Ordinary);
  struct Case {
    const char* what;
    std::vector<K> kinds;
    // Adds the case's facts, from the true trail.
    std::function<void(PublicNight&, const std::vector<int>&, Grid&)> facts;
    int blocked = 2;
  };
  const int last = 5;
  const Case cases[] = {
      {"no search", five, [](PublicNight&, const std::vector<int>&, Grid&) {}},
      {"a clue found early", five, [](PublicNight& n, const std::vector<int>& t, Grid&) {
         n.searches.push_back({t[1], Finding::Clue, 1});
       }},
      {"a clue found late, of an early move", five, [&](PublicNight& n, const std::vector<int>& t, Grid&) {
         n.searches.push_back({t[1], Finding::Clue, last});
       }},
      {"two clues found late", five, [&](PublicNight& n, const std::vector<int>& t, Grid&) {
         n.searches.push_back({t[2], Finding::Clue, last});
         // Listed after the later search on purpose of the comparison: the facts here are not in
         // order of time, only afterSteps dates them.
         n.searches.push_back({t[1], Finding::Clue, 3});
       }},
      {"an empty search", five, [](PublicNight& n, const std::vector<int>& t, Grid& g) {
         // The spot is clear of the first three moves only; the trail may still cross it on move 4
         // or 5 and fit.
         n.searches.push_back({g.offTrail(t, 3), Finding::Nothing, 3});
       }},
      {"a failed arrest", five, [](PublicNight& n, const std::vector<int>& t, Grid&) {
         // A failed arrest rules out only where he stands after move 2, so the spot may be one he
         // passed earlier.
         n.searches.push_back({t[2] == 6 ? 7 : 6, Finding::NoOneHere, 2});
       }},
      {"the open board's question", five, [](PublicNight& n, const std::vector<int>& t, Grid&) {
         n.searches.push_back({t[3], Finding::JackHere, 3});
       }},
      {"a carriage past detectives", {K::Ordinary, K::CarriageFirst, K::CarriageSecond, K::Ordinary},
       [](PublicNight&, const std::vector<int>&, Grid&) {}, 8},
      {"a carriage after an ordinary move", {K::Ordinary, K::CarriageSecond, K::Ordinary},
       [](PublicNight&, const std::vector<int>&, Grid&) {}, 6},
      {"an alley", {K::Ordinary, K::Alley, K::Ordinary, K::Alley}, [](PublicNight& n, const std::vector<int>& t, Grid&) {
         n.searches.push_back({t[2], Finding::Clue, 4});
       }, 6},
      {"the third night's two crimes", five, [](PublicNight& n, const std::vector<int>& t, Grid& g) {
         // The trail starts from the last crime, so the extra one goes in front. Seed 3 starts at
         // 3 * 5 % 16 + 1 = 16, and there 15 is used to keep the two apart.
         n.crimes.insert(n.crimes.begin(), t[0] == 16 ? 15 : 16);  // the first: he does not start there
         n.searches.push_back({g.offTrail(t, 1), Finding::Nothing, 1});
       }},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      auto [n, trail] = night(seed, c.kinds, static_cast<int>(seed * 5 % 16) + 1, c.blocked);
      // Must come before the facts are added, because they index the trail by move and a short one
      // would be read past its end.
      if (n.steps.size() != c.kinds.size()) continue;  // boxed in: another seed
      c.facts(n, trail, *this);
      ASSERT_EQ(trailMisfit(routes_, n, trail), "");
      const NightTrails got(routes_, n);
      ASSERT_EQ(got.problem(), "");
      const Enumerated want = enumerate(routes_, n);
      for (int k = 0; k <= got.moves(); ++k) {
        EXPECT_EQ(members(got.possibleAfter(k)), want.possible[static_cast<std::size_t>(k)]) << "after move " << k;
        EXPECT_TRUE(got.possibleAfter(k).test(trail[static_cast<std::size_t>(k)]));
      }
      // Whole numbers of this size are exact in a double, so no tolerance is needed.
      EXPECT_EQ(got.trailCount(), want.trails);
    }
  }
}

TEST_F(Grid, HideoutsAreWhereEveryNightEndedInTheHideoutCanHaveEnded) {
  // Two nights home to the same spot, each with a search; the third still running.
  PublicView view;
  std::set<int> want;
  for (int s = 1; s <= graph_.jackCount(); ++s) want.insert(s);
  for (unsigned seed : {3u, 8u}) {
    auto [n, trail] = night(seed, std::vector<StepKind>(4, StepKind::Ordinary), static_cast<int>(seed) + 2);
    n.searches.push_back({offTrail(trail, 4), Finding::Nothing, 4});
    n.endedAtHideout = true;
    view.nights.push_back(n);
    const Enumerated e = enumerate(routes_, n);
    std::set<int> both;
    // The result goes to a separate set because want is being read as an input.
    std::set_intersection(want.begin(), want.end(), e.possible.back().begin(), e.possible.back().end(),
                          std::inserter(both, both.begin()));
    want = both;
  }
  // This night is not marked as ended at the hideout, so it must leave the hideouts as the first
  // two made them.
  view.nights.push_back(night(5, {StepKind::Ordinary}, 9).first);
  Knowledge k(routes_);
  k.update(view);
  EXPECT_EQ(members(k.possibleHideouts()), want);
  // Makes sure the searches and moves ruled something out; a full set of 16 would prove little.
  EXPECT_LT(want.size(), 16u);
  EXPECT_EQ(members(k.possibleNow()), members(k.night(3).possibleNow()));
}

TEST_F(Grid, DrawnTrailsFitAndComeUniformly) {
  auto [n, trail] = night(4, std::vector<StepKind>(3, StepKind::Ordinary), 6);
  n.searches.push_back({trail[1], Finding::Clue, 3});
  const NightTrails t(routes_, n);
  std::mt19937_64 rng(11);
  std::map<std::vector<int>, int> drawn;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    auto s = t.sampleTrail(rng);
    ASSERT_TRUE(s);
    ASSERT_EQ(trailMisfit(routes_, n, *s), "");
    ++drawn[*s];
  }
  // Every fitting trail comes, each about as often.
  ASSERT_EQ(static_cast<double>(drawn.size()), t.trailCount());
  const double each = static_cast<double>(draws) / t.trailCount();
  // Picking evenly among next spots would fail here: if one first move leads to 1 trail and
  // another to 3, the lone trail would come half the time instead of a quarter. The margin is
  // about five standard deviations, roughly 71 for 200 expected draws.
  for (const auto& [s, times] : drawn) EXPECT_NEAR(times, each, 5 * std::sqrt(each)) << "a trail drawn too often or too rarely";
}

}  // namespace
}  // namespace nt::game::knowledge::testing
