#pragma once
// The knowledge's update after one seen action, at every step of a thousand
// random Hidden Jack games: the figure the desktop's report and the browser
// build's (node, one thread) both print, from the same walk. The worst of
// many single updates is not a repeat-one-thing benchmark; each step is
// timed on three knowledges fed the same views and the quickest counts, so
// a moment the core was taken from the process does not pass for the step's
// cost. Gives a non-zero status if Jack's spot ever falls outside the set.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "game/knowledge/knowledge.h"
#include "game/rules/random_player.h"
#include "game/rules/rules.h"
#include "support/bench_main.h"

namespace nt::bench {

inline int knowledgeWalk(const game::rules::Rules& r, const char* where, int games = 1000) {
  using namespace nt::game;
  std::vector<double> ms;
  std::vector<rules::Action> buffer;
  double worst = 0;
  int worstGame = 0;
  for (int g = 0; g < games; ++g) {
    std::mt19937_64 rng(static_cast<unsigned>(g) + 1);
    rules::GameState s = r.newGame(rules::Mode::HiddenJack);
    knowledge::PublicView view;
    knowledge::Knowledge k(r.routes()), k2(r.routes()), k3(r.routes());
    for (int step = 0; step < 3000 && !s.over(); ++step) {
      const rules::Action a = rules::randomAction(r, s, rng, buffer);
      const rules::GameState next = r.apply(s, a);
      const auto before = view;
      knowledge::observe(view, s, a, next);
      s = next;
      if (view == before) continue;  // nothing seen: nothing to update
      double took = 0;
      SpotSet sets[3];
      int i = 0;
      for (knowledge::Knowledge* each : {&k, &k2, &k3}) {
        const auto t0 = std::chrono::steady_clock::now();
        each->update(view);
        sets[i] = each->possibleNow();
        const double one = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        took = i++ == 0 ? one : std::min(took, one);
      }
      // The three saw the same: they must know the same.
      if (sets[1] != sets[0] || sets[2] != sets[0]) {
        std::printf("knowledge: three updates of the same views disagree (game %d)\n", g);
        return 1;
      }
      ms.push_back(took);
      if (took > worst) {
        worst = took;
        worstGame = g;
      }
      if (s.jackInPlay && !k.possibleNow().test(s.jackPosition)) {
        std::printf("knowledge: Jack's spot outside the set (game %d)\n", g);
        return 1;
      }
    }
  }
  const auto spread = spreadOf(ms);
  std::printf("knowledge update after one seen action, %s, %d random Hidden Jack games (%zu updates): median %.4f ms, "
              "p99 %.4f ms, worst %.4f ms (game %d)\n",
              where, games, ms.size(), spread.median, spread.p99, spread.worst, worstGame);
  return 0;
}

}  // namespace nt::bench
