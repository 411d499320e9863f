// Hidden Jack keeps Jack's secret: pairs of games that differ only in what
// Jack alone knows (his hideout and the trail between the same public facts)
// are played through the real app, and every frame drawn while the
// detectives may look (their turns and every cover) is compared between the
// two, pixel for pixel and object list for object list. The same pairs on an
// open board must differ, which shows the comparison can see a leak. Every
// other pair plays with the detectives' "where could Jack be?" aid on.
//   NT_PAIRS=40 build/tests/test_app --gtest_filter='HiddenJack*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_session.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "framework/frame_schedule.h"
#include "game/board/board_data.h"
#include "game/board/board_graph.h"
#include "game/controller.h"
#include "game/routes.h"
#include "pages/board_scene.h"
#include "support/run_app.h"

namespace nt {
namespace {

namespace fs = std::filesystem;

int pairsToPlay() {
  const char* v = std::getenv("NT_PAIRS");
  return v ? std::max(1, std::atoi(v)) : 2;
}

// One night planned for two games: the public part (the crime, the
// detectives' placements and moves) is shared; each game has its own trail
// of the same length, ending on its own hideout.
struct NightPlan {
  int crime = 0;
  // Detective 5 stands beside the first location both trails pass and
  // searches: after Jack's first move an empty location (CLUE) and another
  // (ARREST, which fails), after his second that first location (CLUE, a clue).
  int shared = 0, empty = 0, failedArrest = 0;
  std::array<int, 5> placed{};
  std::vector<std::array<int, 5>> detectivesAfterMove;  // where they stand after Jack's move k (k = 1..)
  std::vector<int> trailA, trailB;                      // Jack's locations at moves 1..L; the last is the hideout
};

class Planner {
 public:
  explicit Planner(std::uint32_t seed) : rng_(seed) {
    auto board = game::loadBoardData(fs::path(NT_TEST_RESOURCES) / "data" / "mapPoints.json");
    data_ = board.data;
    graph_ = std::make_unique<game::BoardGraph>(data_);
    routes_ = std::make_unique<game::RouteFinder>(*graph_);
  }

  std::optional<NightPlan> plan(int moves) {
    NightPlan p;
    p.crime = 1 + pick(graph_->jackCount());
    const auto& firsts = graph_->jack(p.crime).connected;
    if (firsts.empty()) return std::nullopt;
    p.shared = firsts[static_cast<std::size_t>(pick(static_cast<int>(firsts.size())))];
    const auto& around = graph_->jack(p.shared).links;
    if (around.empty() || p.shared == p.crime) return std::nullopt;
    std::vector<int> crossings{around[static_cast<std::size_t>(pick(static_cast<int>(around.size())))]};
    while (crossings.size() < 5) {
      const int c = 1 + pick(graph_->detectiveCount());
      if (std::find(crossings.begin(), crossings.end(), c) == crossings.end()) crossings.push_back(c);
    }
    std::rotate(crossings.begin(), crossings.begin() + 1, crossings.end());  // the searcher is detective 5
    std::copy(crossings.begin(), crossings.end(), p.placed.begin());
    std::array<int, 5> at = p.placed;
    std::vector<std::array<int, 5>> blocking;  // what stands in Jack's way at move k
    blocking.push_back(at);
    for (int k = 1; k < moves; ++k) {
      // One or two of them move each turn; the others stand.
      const int first = pick(4), second = pick(4);  // detective 5 stays to search
      for (int i : {first, second}) {
        const auto& reach = routes_->reach(at[static_cast<std::size_t>(i)]);
        for (int tries = 0; tries < 8 && !reach.empty(); ++tries) {
          const int to = reach[static_cast<std::size_t>(pick(static_cast<int>(reach.size())))];
          if (std::find(at.begin(), at.end(), to) != at.end()) continue;
          at[static_cast<std::size_t>(i)] = to;
          break;
        }
      }
      p.detectivesAfterMove.push_back(at);
      blocking.push_back(at);
    }
    // Two trails of the same length under the same blocking, each a fresh
    // location at every move, ending on different hideouts.
    for (int attempt = 0; attempt < 400; ++attempt) {
      auto a = walk(p.crime, blocking, p.shared);
      auto b = walk(p.crime, blocking, p.shared);
      if (!a || !b || a->back() == b->back() || *a == *b) continue;
      // Neither hideout lies on the way (it would be offered early), nor on
      // the other trail (the detectives could tell the games apart there).
      auto on = [](const std::vector<int>& t, int s, bool butLast) {
        return std::find(t.begin(), butLast ? t.end() - 1 : t.end(), s) != (butLast ? t.end() - 1 : t.end());
      };
      if (on(*a, a->back(), true) || on(*b, b->back(), true)) continue;
      p.trailA = *a;
      p.trailB = *b;
      // The empty searches: beside the searcher, on neither trail.
      std::vector<int> free;
      for (int spot : graph_->detective(p.placed[4]).jacks)
        if (spot != p.crime && !on(*a, spot, false) && !on(*b, spot, false)) free.push_back(spot);
      if (free.size() < 2) continue;
      p.empty = free[0];
      p.failedArrest = free[1];
      return p;
    }
    return std::nullopt;
  }

  const game::BoardGraph& graph() const { return *graph_; }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::optional<std::vector<int>> walk(int from, const std::vector<std::array<int, 5>>& blocking, int first) {
    std::vector<int> trail;
    int here = from;
    for (const auto& blocked : blocking) {
      std::vector<int> next;
      for (int to : graph_->jack(here).connected) {
        if (to == from || std::find(trail.begin(), trail.end(), to) != trail.end()) continue;
        if (routes_->jackRoute(here, to, false, blocked)) next.push_back(to);
      }
      if (trail.empty()) {
        if (std::find(next.begin(), next.end(), first) == next.end()) return std::nullopt;
        next = {first};
      }
      if (next.empty()) return std::nullopt;
      here = next[static_cast<std::size_t>(pick(static_cast<int>(next.size())))];
      trail.push_back(here);
    }
    return trail;
  }

  std::mt19937 rng_;
  std::shared_ptr<const game::BoardData> data_;
  std::unique_ptr<game::BoardGraph> graph_;
  std::unique_ptr<game::RouteFinder> routes_;
};

// The script of one game of a pair: the same taps on the detectives' turns,
// Jack's own on his.
std::string scriptOf(const NightPlan& p, const std::vector<int>& trail, bool hidden, bool aid = false) {
  std::ostringstream s;
  auto jackTurn = [&] {
    if (hidden) s << "hold @cover.hold 600\nwait 200\n";
  };
  auto detectivesTurn = [&] {
    if (hidden) s << "tap @cover.continue\nwait 200\n";
  };
  s << "wait 500\ntap @newGame\nwait 400\ntap @" << (hidden ? "mode.hidden" : "mode.open") << "\nwait 800\n";
  jackTurn();
  s << "reveal @jack:" << trail.back() << "\ntap @jack:" << trail.back() << "\nwait 800\n";
  s << "tap @wait.kill\nwait 400\nreveal @jack:" << p.crime << "\ntap @jack:" << p.crime << "\nwait 1600\n";
  s << "tap @hud.nextTurn\nwait 600\n";
  detectivesTurn();
  // The detectives' aid, switched on at their first turn, shades where he could be from then on.
  if (aid) s << "tap @hud.possible\nwait 200\n";
  std::array<int, 5> standing{};  // none placed yet
  auto detectivesTo = [&](const std::array<int, 5>& at) {
    for (std::size_t i = 0; i < 5; ++i) {
      if (standing[i] == at[i]) continue;
      s << "tap @hud.detective" << i + 1 << "\nwait 500\nreveal @detective:" << at[i] << "\ntap @detective:" << at[i]
        << "\nwait 1000\n";
      standing[i] = at[i];
    }
    s << "tap @hud.nextTurn\nwait 600\n";
  };
  detectivesTo(p.placed);
  // Detective 5's search of a location: with Hidden Jack the question comes
  // and is answered; on an open board the tap is the search.
  auto search = [&](int spot, const char* answer) {
    s << "tap @hud.detective5\nwait 500\nreveal @jack:" << spot << "\ntap @jack:" << spot << "\nwait 500\n";
    if (hidden) s << "tap @arrest." << answer << "\nwait 600\n";
  };
  for (std::size_t k = 0; k < trail.size(); ++k) {
    jackTurn();
    s << "reveal @jack:" << trail[k] << "\ntap @jack:" << trail[k] << "\nwait 3000\n";
    if (k + 1 == trail.size()) {
      s << "tap @hideout.enterHideout\nwait 1500\n";
      break;
    }
    s << "tap @hud.nextTurn\nwait 600\n";
    detectivesTurn();
    if (k == 0) {
      search(p.empty, "clue");
      if (hidden) search(p.failedArrest, "arrest");
    }
    if (k == 1) {
      search(p.shared, "clue");
      // The detectives look at Jack's movement sheet: only its public part.
      s << "tap @hud.sheet\nwait 500\ntap @sheet.backdrop\nwait 500\n";
    }
    detectivesTo(p.detectivesAfterMove[k]);
  }
  s << "quit\n";
  return s.str();
}

// What the detectives could see of one game: every frame drawn while they
// may look, in order, each with the objects that take taps.
struct Seen {
  std::vector<std::uint64_t> fingerprints;  // of every frame's draw calls
  std::vector<std::uint64_t> frames;        // of the pixels of every frame drawn
  std::vector<std::string> dumps;
  std::vector<std::string> coverOnly;  // frames with Jack's cover: "" when only the cover shows
  int coversSeen = 0;
  int aidShown = 0;  // frames drawn with the aid's shading
  bool sawSearchedMark = false, sawClue = false;  // the searches took place
  std::string error;
};

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// Plays a script through the app in this process and watches every frame.
Seen play(const std::string& name, const std::string& script, const std::string& device, bool hidden) {
  Seen seen;
  const fs::path dir = testing::freshDir("leak-" + name);
  testing::writeFile(dir / "s.txt", script);
  auto parsed = app::parseOptions({"--headless", "--device", device, "--documents", (dir / "docs").string(),
                                   "--resources", NT_TEST_RESOURCES, "--script", (dir / "s.txt").string()});
  if (!parsed.options) {
    seen.error = parsed.error;
    return seen;
  }
  int status = 0;
  auto session = app::setUpApp(*parsed.options, status);
  if (!session) {
    seen.error = "the app did not start";
    return seen;
  }
  Runtime& rt = session->runtime();
  FrameSchedule schedule;
  while (session->frame() == app::AppSession::Frame::Continue) {
    Scene* scene = rt.scenes().current();
    const game::Controller* c = pages::boardController(scene);
    if (!c) continue;
    const auto cover = pages::boardCover(scene);
    const bool detectivesLook = hidden ? pages::boardAudience(scene) == views::Audience::Detectives || cover
                                       : c->currentPlayer() == game::Side::Detective && c->night() > 0;
    if (!detectivesLook || c->gameOver()) continue;
    seen.sawSearchedMark = seen.sawSearchedMark || !c->searchedSpots().empty();
    for (int spot = 1; spot <= c->tokens().spots() && !seen.sawClue; ++spot)
      seen.sawClue = c->tokens().token(spot) == game::TokenType::Clue;
    seen.fingerprints.push_back(FrameSchedule::fingerprint(rt));
    // Drawn as the app draws: only a frame that shows something new.
    if (!schedule.shouldDraw(rt)) continue;
    auto dump = app::ScriptRunner::dumpTappables(rt, nullptr);
    dump.erase("frame");
    dump.erase("time");
    if (dump.contains("possibleLocations") && !dump["possibleLocations"].empty()) ++seen.aidShown;
    seen.dumps.push_back(dump.dump());
    session->display().renderWhole(rt);
    int w = 0, h = 0;
    const auto pixels = session->display().readPixels(w, h);
    seen.frames.push_back(fnv1a(pixels));
    // (While the board fades in from the menu, the menu shows through: no game is on it.)
    if (cover == std::string("jack") && !rt.scenes().changing()) {
      ++seen.coversSeen;
      // Nothing of the board shows around Jack's cover: its corners and the
      // middle of where the map lies are the cover's own colour.
      const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return std::array<std::uint8_t, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
      };
      const auto ground = at(1, 1);
      for (auto [x, y] : {std::pair{w - 2, 1}, {1, h - 2}, {w - 2, h - 2}, {w / 4, h / 4}, {3 * w / 4, 3 * h / 4}})
        if (at(x, y) != ground) seen.coverOnly.push_back("a frame of Jack's cover shows something at " +
                                                           std::to_string(x) + "," + std::to_string(y));
    }
  }
  status = session->finish();
  if (status != 0) seen.error = "the script stopped with status " + std::to_string(status);
  fs::remove_all(dir);
  return seen;
}

// The first object two dumps disagree on, both ways; empty when they agree.
std::string firstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  const auto ja = nlohmann::json::parse(a), jb = nlohmann::json::parse(b);
  for (const char* key : {"mode", "cover", "possibleLocations", "possibleHideouts"})
    if (ja[key] != jb[key]) return std::string(key) + ": " + ja[key].dump() + " / " + jb[key].dump();
  const auto &oa = ja["objects"], &ob = jb["objects"];
  for (std::size_t i = 0; i < std::min(oa.size(), ob.size()); ++i)
    if (oa[i] != ob[i]) return oa[i].dump() + "\n   / " + ob[i].dump();
  return "one lists " + std::to_string(oa.size()) + " objects, the other " + std::to_string(ob.size());
}

struct Device {
  const char* name;
  const char* size;
};

class HiddenJackLeak : public ::testing::TestWithParam<Device> {};

TEST_P(HiddenJackLeak, TheDetectivesSeeTheSameFramesWhateverJackHides) {
  const int pairs = pairsToPlay();
  int differedOpen = 0, played = 0;
  for (int n = 0; n < pairs; ++n) {
    const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(n);
    SCOPED_TRACE("pair seed " + std::to_string(seed));
    Planner planner(seed);
    std::optional<NightPlan> plan;
    for (int tries = 0; tries < 200 && !plan; ++tries) plan = planner.plan(3 + n % 2);
    if (!plan) continue;
    ++played;
    const std::string tag = std::string(GetParam().name) + std::to_string(n);
    // Every other pair with the detectives' aid on: its shading is drawn
    // from what they saw, the same for both trails.
    const bool aid = n % 2 == 1;
    SCOPED_TRACE(aid ? "the aid on" : "the aid off");
    const Seen a = play(tag + "a", scriptOf(*plan, plan->trailA, true, aid), GetParam().size, true);
    const Seen b = play(tag + "b", scriptOf(*plan, plan->trailB, true, aid), GetParam().size, true);
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(b.error, "");
    EXPECT_EQ(a.aidShown > 0, aid) << "the aid's shading drawn in " << a.aidShown << " frames";
    EXPECT_GT(a.coversSeen, 0) << "Jack's cover came up";
    EXPECT_TRUE(a.sawSearchedMark && b.sawSearchedMark) << "an empty search was marked in both";
    EXPECT_TRUE(a.sawClue && b.sawClue) << "the clue on both trails was found in both";
    EXPECT_TRUE(a.coverOnly.empty()) << a.coverOnly.front();
    ASSERT_EQ(a.fingerprints.size(), b.fingerprints.size()) << "as many frames for the detectives' eyes";
    for (std::size_t i = 0; i < a.fingerprints.size(); ++i)
      ASSERT_EQ(a.fingerprints[i], b.fingerprints[i]) << "what the detectives' frame " << i << " draws";
    ASSERT_EQ(a.frames.size(), b.frames.size()) << "as many frames drawn";
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
      ASSERT_EQ(firstDifference(a.dumps[i], b.dumps[i]), "") << "the objects of the detectives' frame drawn " << i;
      ASSERT_EQ(a.frames[i], b.frames[i]) << "the pixels of the detectives' frame drawn " << i << " of " << a.frames.size();
    }
    // The same games on an open board show Jack's marker and trail (the
    // first pair says it: the comparison can see a leak).
    if (differedOpen > 0) continue;
    const Seen oa = play(tag + "oa", scriptOf(*plan, plan->trailA, false), GetParam().size, false);
    const Seen ob = play(tag + "ob", scriptOf(*plan, plan->trailB, false), GetParam().size, false);
    ASSERT_EQ(oa.error, "");
    ASSERT_EQ(ob.error, "");
    if (oa.fingerprints != ob.fingerprints && oa.frames != ob.frames) ++differedOpen;
  }
  ASSERT_GT(played, 0) << "no pair could be planned";
  EXPECT_EQ(differedOpen, 1) << "on an open board the detectives' frames show the difference";
}

INSTANTIATE_TEST_SUITE_P(Devices, HiddenJackLeak,
                         ::testing::Values(Device{"phone", "1334x750"}, Device{"tablet", "1024x768"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nt
