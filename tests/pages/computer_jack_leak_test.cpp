// The computer's Jack keeps his secret from the people playing the
// detectives: pairs of games that differ only in what Jack alone knows (his
// hideout and his trail between the same public facts) are played through
// the real scenes, the computer's side answering from a plan through the
// same driver, its pacing and its hidden moves, and the detectives' side
// tapping the same in both. Every frame, from the board's first to the
// night's end, must draw the same (its fingerprint of draw calls) and offer
// the same tappable objects, and on into the movement sheet that the
// night's end opens. The same pairs with Jack's layer forced into
// view must differ, which shows the comparison sees his marker.
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "framework/frame_schedule.h"
#include "game/board/board_graph.h"
#include "game/controller.h"
#include "game/routes.h"
#include "pages/board_scene.h"
#include "pages_app.h"
#include "views/map_view.h"

namespace nt::pages {
namespace {

using game::Side;
using game::rules::Action;
using game::rules::ActionKind;

// Answers every decision from the plan, in order, whatever the job.
class PlannedThinker : public views::Thinker {
 public:
  explicit PlannedThinker(std::shared_ptr<std::deque<Action>> plan) : plan_(std::move(plan)) {}
  void start(Job) override {
    answer_ = Answer{};
    if (!plan_->empty()) {
      answer_->push_back(plan_->front());
      plan_->pop_front();
    }
  }
  std::optional<Answer> take() override {
    auto a = std::move(answer_);
    answer_.reset();
    return a;
  }
  void cancel() override { answer_.reset(); }
  bool busy() const override { return answer_.has_value(); }

 private:
  std::shared_ptr<std::deque<Action>> plan_;
  std::optional<Answer> answer_;
};

constexpr std::array<int, 5> kDetectivesAt{100, 120, 200, 210, 230};

struct Pair {
  int crime = 0;
  std::vector<int> trailA, trailB;  // his spots at moves 1..L; the last is his hideout
};

// Two trails of ordinary moves from the same crime, of the same length,
// past the same detectives, to different hideouts that neither passes.
std::optional<Pair> planPair(std::uint32_t seed, int length) {
  auto board = game::loadBoardData(std::filesystem::path(NT_TEST_RESOURCES) / "data/mapPoints.json");
  game::BoardGraph graph(board.data);
  game::RouteFinder routes(graph);
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto walk = [&](int from) -> std::optional<std::vector<int>> {
    std::vector<int> trail;
    int here = from;
    for (int k = 0; k < length; ++k) {
      std::vector<int> next;
      for (int to : graph.jack(here).connected)
        if (to != from && std::find(trail.begin(), trail.end(), to) == trail.end() &&
            routes.jackRoute(here, to, false, kDetectivesAt))
          next.push_back(to);
      if (next.empty()) return std::nullopt;
      here = next[static_cast<std::size_t>(pick(static_cast<int>(next.size())))];
      trail.push_back(here);
    }
    return trail;
  };
  for (int attempt = 0; attempt < 2000; ++attempt) {
    Pair p;
    p.crime = 1 + pick(graph.jackCount());
    auto a = walk(p.crime), b = walk(p.crime);
    if (!a || !b || a->back() == b->back()) continue;
    auto on = [](const std::vector<int>& t, int s) { return std::find(t.begin(), t.end() - 1, s) != t.end() - 1; };
    if (on(*a, a->back()) || on(*b, b->back()) || on(*a, b->back()) || on(*b, a->back())) continue;
    if (std::find(a->begin(), a->end(), b->back()) != a->end() || std::find(b->begin(), b->end(), a->back()) != b->end())
      continue;
    p.trailA = *a;
    p.trailB = *b;
    return p;
  }
  return std::nullopt;
}

std::deque<Action> jacksPlan(int crime, const std::vector<int>& trail) {
  auto at = [](ActionKind k, int target = 0) { return Action{k, static_cast<std::uint8_t>(target)}; };
  std::deque<Action> plan{at(ActionKind::ChooseHideout, trail.back()), at(ActionKind::Kill),
                          at(ActionKind::PlaceCrime, crime), at(ActionKind::EndTurn)};
  for (std::size_t k = 0; k < trail.size(); ++k) {
    plan.push_back(at(ActionKind::MoveJack, trail[k]));
    plan.push_back(at(k + 1 == trail.size() ? ActionKind::EnterHideout : ActionKind::EndTurn));
  }
  return plan;
}

struct Seen {
  std::vector<std::uint64_t> frames;
  std::vector<std::string> tappables;
  int thinkingFrames = 0;
  int sheetFrames = 0;  // with the movement sheet open
  bool reachedTheNightsEnd = false;
};

class ComputerJackLeak : public App {
 protected:
  game::Controller& game() { return *boardController(runtime_->scenes().current()); }
  views::MapView& map() { return *dynamic_cast<views::MapView*>(named("map")); }

  std::string tappable() {
    std::ostringstream s;
    for (DisplayObject* o : runtime_->input().tappableObjects()) {
      const Bounds b = o->contentBounds();
      s << o->name << "@" << b.xMin << "," << b.yMin << "," << b.xMax << "," << b.yMax << ";";
    }
    return s.str();
  }

  // One game: the computer's Jack on `trail`, the detectives placed and
  // ending their turns, frame by frame as the detectives see it.
  Seen play(const Pair& p, const std::vector<int>& trail, bool showJack) {
    auto plan = std::make_shared<std::deque<Action>>(jacksPlan(p.crime, trail));
    thinkers_ = [plan] { return std::make_unique<PlannedThinker>(plan); };
    seed_ = 5;
    start(1024, 768);
    tap("newGame");
    ms(400);
    tap("players.jack.greedy");
    frames(1);
    tap("mode.hidden");
    Seen seen;
    int placed = 0, afterTheNight = 0;
    for (int f = 0; f < 8000; ++f) {
      game::Controller* c = boardController(runtime_->scenes().current());
      // A while into the next night: the movement sheet the night's end
      // opens shows the detectives only what they saw.
      if (c && c->night() >= 2) seen.reachedTheNightsEnd = true;
      if (seen.reachedTheNightsEnd && ++afterTheNight > 300) break;
      // The detectives' side, at rest on its turn: each placement through
      // its icon and a tap on its crossing, then the turn's end.
      if (c && f % 20 == 0 && c->currentPlayer() == Side::Detective && !c->moveInProgress() && !map().flashPending()) {
        if (placed < 5) {
          ++placed;
          tap("hud.detective" + std::to_string(placed));
          map().tapSpot(Side::Detective, kDetectivesAt[static_cast<std::size_t>(placed - 1)]);
        } else {
          tap("hud.nextTurn");
        }
      }
      runtime_->step();
      if (!c) continue;
      if (showJack) named("map.jack")->isVisible = true;
      seen.frames.push_back(FrameSchedule::fingerprint(*runtime_));
      seen.tappables.push_back(tappable());
      if (DisplayObject* t = named("hud.thinking"); t && t->isVisible) ++seen.thinkingFrames;
      if (DisplayObject* sheet = named("sheet.backdrop"); sheet && runtime_->input().takesPart(*sheet)) ++seen.sheetFrames;
      EXPECT_EQ(boardCover(runtime_->scenes().current()), std::nullopt) << "frame " << f;
      EXPECT_EQ(boardAudience(runtime_->scenes().current()), views::Audience::Detectives) << "frame " << f;
    }
    EXPECT_TRUE(plan->empty()) << "the plan was played to its end: " << plan->size() << " left, next "
                               << game::rules::describe(plan->empty() ? Action{} : plan->front()) << "; night "
                               << game().night() << " move " << game().moveCount() << " jack at " << game().jackPosition()
                               << (game().currentPlayer() == Side::Jack ? " Jack's turn" : " detectives' turn");
    runtime_.reset();
    std::filesystem::remove_all(documents_);
    std::filesystem::create_directories(documents_);
    return seen;
  }
};

TEST_F(ComputerJackLeak, TheDetectivesSeeTheSameFramesWhateverTheComputersJackHides) {
  int played = 0;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("pair seed " + std::to_string(seed));
    const auto pair = planPair(seed, 2 + static_cast<int>(seed));
    if (!pair) continue;
    ++played;
    const Seen a = play(*pair, pair->trailA, false);
    const Seen b = play(*pair, pair->trailB, false);
    ASSERT_TRUE(a.reachedTheNightsEnd && b.reachedTheNightsEnd) << "Jack entered his hideout in both";
    EXPECT_GT(a.thinkingFrames, 0) << "his turns showed the thinking line";
    EXPECT_GT(a.sheetFrames, 0) << "the night's end opened the movement sheet";
    ASSERT_EQ(a.frames.size(), b.frames.size()) << "as many frames for the detectives' eyes";
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
      ASSERT_EQ(a.tappables[i], b.tappables[i]) << "what takes taps in frame " << i;
      ASSERT_EQ(a.frames[i], b.frames[i]) << "what frame " << i << " of " << a.frames.size() << " draws";
    }
    if (seed > 1) continue;
    // Jack's layer forced into view: the same pair now differs.
    const Seen oa = play(*pair, pair->trailA, true);
    const Seen ob = play(*pair, pair->trailB, true);
    EXPECT_NE(oa.frames, ob.frames) << "the comparison sees his marker";
  }
  ASSERT_GT(played, 0) << "no pair could be planned";
}

}  // namespace
}  // namespace nt::pages
