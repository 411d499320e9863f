// Hidden Jack keeps Jack's secret: pairs of games that differ only in what
// Jack alone knows (his hideout and the trail between the same public facts)
// are played through the real app, and every frame drawn while the
// detectives may look (their turns and every cover) is compared between the
// two, pixel for pixel and object list for object list. Each game goes on
// past the night's end into the next night (its WAIT, its crime, the
// detectives' cover that tells them of the night's end, the detectives placed
// anew, Jack's moves from there, which keep off his own hideout). The same pairs on an open board must differ, in each night,
// which shows the comparison can see a leak. Every other pair plays with the
// detectives' "where could Jack be?" aid on.
//   NT_PAIRS=40 build/tests/test_app --gtest_filter='HiddenJack*'
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
#include "game/controller_table.h"
#include "game/routes.h"
#include "pages/board_scene.h"
#include "support/find_named.h"
#include "support/run_app.h"

namespace nt {
namespace {

namespace fs = std::filesystem;

int pairsToPlay() {
  const char* v = std::getenv("NT_PAIRS");
  return v ? std::max(1, std::atoi(v)) : 2;
}

// One night planned for the two games of a pair: the public part (the
// crime, the detectives' placements and moves) is shared; each game has its
// own trail of Jack's, of the same length.
struct NightPlan {
  int crime = 0;
  std::array<int, 5> placed{};
  std::vector<std::array<int, 5>> detectivesAfterMove;  // where they stand after Jack's move k (k = 1..)
  std::array<std::vector<int>, 2> trails;               // Jack's locations at moves 1..L, game by game
};

// Two nights: the first ends on each game's hideout (the last location of
// its trail); the second starts with one WAIT and goes on from its own
// crime, each trail kept off its game's hideout, the detectives having a
// turn after every move of his.
struct PairPlan {
  NightPlan first, second;
  // Detective 5 stands beside the first location both trails of the first
  // night pass and searches: after Jack's first move an empty location
  // (CLUE) and another (ARREST, which fails), after his second that first
  // location (CLUE, a clue).
  int shared = 0, empty = 0, failedArrest = 0;
  int hideout(int game) const { return first.trails[static_cast<std::size_t>(game)].back(); }
};

class Planner {
 public:
  explicit Planner(std::uint32_t seed) : rng_(seed) {
    auto board = game::loadBoardData(fs::path(NT_TEST_RESOURCES) / "data" / "mapPoints.json");
    data_ = board.data;
    graph_ = std::make_unique<game::BoardGraph>(data_);
    routes_ = std::make_unique<game::RouteFinder>(*graph_);
  }

  std::optional<PairPlan> plan(int firstMoves, int secondMoves) {
    PairPlan p;
    if (!planFirstNight(p, firstMoves)) return std::nullopt;
    for (int attempt = 0; attempt < 50; ++attempt)
      if (planSecondNight(p, secondMoves)) return p;
    return std::nullopt;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  template <class List>
  int pickFrom(const List& list) {
    return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
  }

  bool planFirstNight(PairPlan& p, int moves) {
    NightPlan& n = p.first;
    n.crime = 1 + pick(graph_->jackCount());
    const auto& firsts = graph_->jack(n.crime).connected;
    if (firsts.empty()) return false;
    p.shared = pickFrom(firsts);
    const auto& around = graph_->jack(p.shared).links;
    if (around.empty() || p.shared == n.crime) return false;
    std::vector<int> crossings{pickFrom(around)};
    while (crossings.size() < 5) {
      const int c = 1 + pick(graph_->detectiveCount());
      if (std::find(crossings.begin(), crossings.end(), c) == crossings.end()) crossings.push_back(c);
    }
    std::rotate(crossings.begin(), crossings.begin() + 1, crossings.end());  // the searcher is detective 5
    std::copy(crossings.begin(), crossings.end(), n.placed.begin());
    n.detectivesAfterMove = wander(n.placed, moves - 1, 4);  // detective 5 stays to search
    const auto blocking = blockingOf(n, moves);
    // Two trails of the same length under the same blocking, each a fresh
    // location at every move, ending on different hideouts.
    for (int attempt = 0; attempt < 400; ++attempt) {
      auto a = walk(n.crime, blocking, p.shared, {});
      auto b = walk(n.crime, blocking, p.shared, {});
      if (!a || !b || a->back() == b->back() || *a == *b) continue;
      // Neither hideout lies on the way (it would be offered early), nor on
      // the other trail (the detectives could tell the games apart there).
      if (on(*a, a->back(), true) || on(*b, b->back(), true)) continue;
      n.trails = {*a, *b};
      // The empty searches: beside the searcher, on neither trail.
      std::vector<int> free;
      for (int spot : graph_->detective(n.placed[4]).jacks)
        if (spot != n.crime && !on(*a, spot, false) && !on(*b, spot, false)) free.push_back(spot);
      if (free.size() < 2) continue;
      p.empty = free[0];
      p.failedArrest = free[1];
      return true;
    }
    return false;
  }

  // The next night's crime is drawn as the first's, off the crime scene and
  // both hideouts (the same spot for both games: it is public). Each trail
  // keeps off its own game's hideout, which would offer him the way in, so
  // the two trails are drawn apart; they differ from the first move on.
  bool planSecondNight(PairPlan& p, int moves) {
    NightPlan& n = p.second;
    n.crime = 1 + pick(graph_->jackCount());
    if (n.crime == p.first.crime || n.crime == p.hideout(0) || n.crime == p.hideout(1)) return false;
    if (graph_->jack(n.crime).connected.empty()) return false;
    // Placed anew, none where a piece of the last night still stands (and
    // blocks until it is placed).
    const auto& lastNight = p.first.detectivesAfterMove.empty() ? p.first.placed : p.first.detectivesAfterMove.back();
    std::vector<int> crossings;
    while (crossings.size() < 5) {
      const int c = 1 + pick(graph_->detectiveCount());
      if (std::find(crossings.begin(), crossings.end(), c) == crossings.end() &&
          std::find(lastNight.begin(), lastNight.end(), c) == lastNight.end())
        crossings.push_back(c);
    }
    std::copy(crossings.begin(), crossings.end(), n.placed.begin());
    n.detectivesAfterMove = wander(n.placed, moves, 5);
    const auto blocking = blockingOf(n, moves);
    for (int attempt = 0; attempt < 100; ++attempt) {
      auto a = walk(n.crime, blocking, 0, {p.hideout(0)});
      auto b = walk(n.crime, blocking, 0, {p.hideout(1)});
      if (!a || !b || a->front() == b->front()) continue;
      n.trails = {*a, *b};
      return true;
    }
    return false;
  }

  // Where the detectives stand after each of `turns` turns: one or two of
  // the first `movers` move each turn, the others stand.
  std::vector<std::array<int, 5>> wander(std::array<int, 5> at, int turns, int movers) {
    std::vector<std::array<int, 5>> after;
    for (int k = 0; k < turns; ++k) {
      for (int i : {pick(movers), pick(movers)}) {
        const auto& reach = routes_->reach(at[static_cast<std::size_t>(i)]);
        for (int tries = 0; tries < 8 && !reach.empty(); ++tries) {
          const int to = pickFrom(reach);
          if (std::find(at.begin(), at.end(), to) != at.end()) continue;
          at[static_cast<std::size_t>(i)] = to;
          break;
        }
      }
      after.push_back(at);
    }
    return after;
  }

  // What stands in Jack's way at each of his `moves` moves of the night.
  static std::vector<std::array<int, 5>> blockingOf(const NightPlan& n, int moves) {
    std::vector<std::array<int, 5>> blocking{n.placed};
    for (int k = 0; k + 1 < moves; ++k) blocking.push_back(n.detectivesAfterMove[static_cast<std::size_t>(k)]);
    return blocking;
  }

  static bool on(const std::vector<int>& t, int s, bool butLast) {
    const auto end = butLast ? t.end() - 1 : t.end();
    return std::find(t.begin(), end, s) != end;
  }

  // A fresh location at every move (the first one `first`, when given),
  // none of them in `avoid`.
  std::optional<std::vector<int>> walk(int from, const std::vector<std::array<int, 5>>& blocking, int first,
                                       const std::vector<int>& avoid) {
    std::vector<int> trail;
    int here = from;
    for (const auto& blocked : blocking) {
      std::vector<int> next;
      for (int to : graph_->jack(here).connected) {
        if (to == from || on(trail, to, false) || on(avoid, to, false)) continue;
        if (routes_->jackRoute(here, to, false, blocked)) next.push_back(to);
      }
      if (trail.empty() && first) {
        if (!on(next, first, false)) return std::nullopt;
        next = {first};
      }
      if (next.empty()) return std::nullopt;
      here = pickFrom(next);
      trail.push_back(here);
    }
    return trail;
  }

  std::mt19937 rng_;
  std::shared_ptr<const game::BoardData> data_;
  std::unique_ptr<game::BoardGraph> graph_;
  std::unique_ptr<game::RouteFinder> routes_;
};

// The script of one game of a pair (0 or 1): the same taps on the
// detectives' turns, Jack's own on his.
std::string scriptOf(const PairPlan& p, int game, bool hidden, bool aid = false) {
  const auto& trail = p.first.trails[static_cast<std::size_t>(game)];
  const auto& nextTrail = p.second.trails[static_cast<std::size_t>(game)];
  std::ostringstream s;
  auto jackTurn = [&] {
    if (hidden) s << "hold @cover.hold 600\nwait 200\n";
  };
  auto detectivesTurn = [&] {
    if (hidden) s << "tap @cover.continue\nwait 200\n";
  };
  auto crime = [&](int spot) {
    s << "reveal @jack:" << spot << "\ntap @jack:" << spot << "\nwait 1600\n";
    s << "tap @hud.nextTurn\nwait 600\n";
    detectivesTurn();
  };
  s << "wait 500\ntap @newGame\nwait 400\ntap @" << (hidden ? "mode.hidden" : "mode.open") << "\nwait 800\n";
  jackTurn();
  s << "reveal @jack:" << trail.back() << "\ntap @jack:" << trail.back() << "\nwait 800\n";
  s << "tap @wait.kill\nwait 400\n";
  crime(p.first.crime);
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
  auto jackTo = [&](int spot) {
    jackTurn();
    s << "reveal @jack:" << spot << "\ntap @jack:" << spot << "\nwait 3000\n";
  };
  detectivesTo(p.first.placed);
  // Detective 5's search of a location: with Hidden Jack the question comes
  // and is answered; on an open board the tap is the search.
  auto search = [&](int spot, const char* answer) {
    s << "tap @hud.detective5\nwait 500\nreveal @jack:" << spot << "\ntap @jack:" << spot << "\nwait 500\n";
    if (hidden) s << "tap @arrest." << answer << "\nwait 600\n";
  };
  for (std::size_t k = 0; k < trail.size(); ++k) {
    jackTo(trail[k]);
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
    detectivesTo(p.first.detectivesAfterMove[k]);
  }
  // The night's end is the whole table's: its sheet shows them the public
  // part; closed, the next night starts behind Jack's cover, with one WAIT,
  // KILL and the crime.
  s << "tap @sheet.backdrop\nwait 500\n";
  jackTurn();
  s << "tap @wait.wait\nwait 300\ntap @wait.kill\nwait 400\n";
  crime(p.second.crime);
  standing = {};  // all parked at the night's start
  detectivesTo(p.second.placed);
  for (std::size_t k = 0; k < nextTrail.size(); ++k) {
    jackTo(nextTrail[k]);
    s << "tap @hud.nextTurn\nwait 600\n";
    detectivesTurn();
    detectivesTo(p.second.detectivesAfterMove[k]);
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
  std::array<int, 3> coversSeen{};      // frames of Jack's cover, night by night (0: the hideout's)
  // How many of the fingerprints and of the frames drawn came before the second night.
  std::size_t firstNightFingerprints = 0, firstNightFrames = 0;
  bool toldOfNightsEnd = false;  // the detectives' cover of the second night said the first had ended
  int lastMove = 0;           // the move count of the detectives' last turn
  int aidShown = 0;  // frames drawn with the aid's shading
  bool sawSearchedMark = false, sawClue = false;  // the searches took place
  std::string error;
};

// FNV-1a over eight bytes at a time: a game draws a thousand frames of
// megabytes each, which byte by byte took longer than drawing them. Each
// step is one-to-one in the hash, so two frames of one size that differ in
// a single word of pixels always hash apart.
std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * 1099511628211ull;
  }
  for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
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
    const bool firstNight = c->night() < 2;
    if (c->currentPlayer() == game::Side::Detective) seen.lastMove = c->moveCount();
    seen.sawSearchedMark = seen.sawSearchedMark || !c->searchedSpots().empty();
    for (int spot = 1; spot <= c->tokens().spots() && !seen.sawClue; ++spot)
      seen.sawClue = c->tokens().token(spot) == game::TokenType::Clue;
    seen.fingerprints.push_back(FrameSchedule::fingerprint(rt));
    if (firstNight) seen.firstNightFingerprints = seen.fingerprints.size();
    // Drawn as the app draws: only a frame that shows something new.
    if (!schedule.shouldDraw(rt)) continue;
    auto dump = app::ScriptRunner::dumpTappables(rt, nullptr);
    dump.erase("frame");
    dump.erase("time");
    if (dump.contains("possibleLocations") && !dump["possibleLocations"].empty()) ++seen.aidShown;
    if (!firstNight && cover == std::string("detectives") && !seen.toldOfNightsEnd) {
      const DisplayObject* news = test::findNamed(rt.stage(), "cover.news");
      seen.toldOfNightsEnd = news && news->isShown();
    }
    seen.dumps.push_back(dump.dump());
    session->display().renderWhole(rt);
    int w = 0, h = 0;
    const auto pixels = session->display().readPixels(w, h);
    seen.frames.push_back(fnv1a(pixels));
    if (firstNight) seen.firstNightFrames = seen.frames.size();
    // (While the board fades in from the menu, the menu shows through: no game is on it.)
    if (cover == std::string("jack") && !rt.scenes().changing()) {
      ++seen.coversSeen[static_cast<std::size_t>(std::min(c->night(), 2))];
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

// Whether the detectives' frames of the two games differ, in the first
// night or from the second night's start on.
bool framesDiffer(const Seen& a, const Seen& b, bool secondNight) {
  auto part = [secondNight](const std::vector<std::uint64_t>& all, std::size_t firstNight) {
    return secondNight ? std::vector<std::uint64_t>(all.begin() + static_cast<std::ptrdiff_t>(firstNight), all.end())
                       : std::vector<std::uint64_t>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(firstNight));
  };
  return part(a.fingerprints, a.firstNightFingerprints) != part(b.fingerprints, b.firstNightFingerprints) &&
         part(a.frames, a.firstNightFrames) != part(b.frames, b.firstNightFrames);
}

const char* nightOf(bool firstNight) { return firstNight ? " (the first night)" : " (from the night's end on)"; }

class HiddenJackLeak : public ::testing::TestWithParam<Device> {};

TEST_P(HiddenJackLeak, TheDetectivesSeeTheSameFramesWhateverJackHides) {
  const int pairs = pairsToPlay();
  int differedOpen = 0, played = 0;
  for (int n = 0; n < pairs; ++n) {
    const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(n);
    SCOPED_TRACE("pair seed " + std::to_string(seed));
    Planner planner(seed);
    const int secondMoves = 1 + n % 2;
    std::optional<PairPlan> plan;
    for (int tries = 0; tries < 200 && !plan; ++tries) plan = planner.plan(3 + n % 2, secondMoves);
    if (!plan) continue;
    ++played;
    const std::string tag = std::string(GetParam().name) + std::to_string(n);
    // Every other pair with the detectives' aid on: its shading is drawn
    // from what they saw, the same for both trails.
    const bool aid = n % 2 == 1;
    SCOPED_TRACE(aid ? "the aid on" : "the aid off");
    const Seen a = play(tag + "a", scriptOf(*plan, 0, true, aid), GetParam().size, true);
    const Seen b = play(tag + "b", scriptOf(*plan, 1, true, aid), GetParam().size, true);
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(b.error, "");
    EXPECT_EQ(a.aidShown > 0, aid) << "the aid's shading drawn in " << a.aidShown << " frames";
    for (int night : {0, 1, 2}) EXPECT_GT(a.coversSeen[static_cast<std::size_t>(night)], 0) << "Jack's cover on night " << night;
    EXPECT_TRUE(a.sawSearchedMark && b.sawSearchedMark) << "an empty search was marked in both";
    EXPECT_TRUE(a.sawClue && b.sawClue) << "the clue on both trails was found in both";
    EXPECT_TRUE(a.toldOfNightsEnd && b.toldOfNightsEnd) << "the detectives' cover told them of the night's end";
    // The WAIT shows: the second night began a move early, and the
    // detectives had their turn after each of his moves.
    EXPECT_EQ(a.lastMove, game::kFirstMoveCount - 1 + secondMoves);
    EXPECT_TRUE(a.coverOnly.empty()) << a.coverOnly.front();
    ASSERT_EQ(a.fingerprints.size(), b.fingerprints.size()) << "as many frames for the detectives' eyes";
    for (std::size_t i = 0; i < a.fingerprints.size(); ++i)
      ASSERT_EQ(a.fingerprints[i], b.fingerprints[i])
          << "what the detectives' frame " << i << " draws" << nightOf(i < a.firstNightFingerprints);
    ASSERT_EQ(a.frames.size(), b.frames.size()) << "as many frames drawn";
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
      ASSERT_EQ(firstDifference(a.dumps[i], b.dumps[i]), "")
          << "the objects of the detectives' frame drawn " << i << nightOf(i < a.firstNightFrames);
      ASSERT_EQ(a.frames[i], b.frames[i]) << "the pixels of the detectives' frame drawn " << i << " of " << a.frames.size()
                                          << nightOf(i < a.firstNightFrames);
    }
    // The same games on an open board show Jack's marker and trail, in each
    // night (the first pair says it: the comparison can see a leak there).
    if (differedOpen > 0) continue;
    const Seen oa = play(tag + "oa", scriptOf(*plan, 0, false), GetParam().size, false);
    const Seen ob = play(tag + "ob", scriptOf(*plan, 1, false), GetParam().size, false);
    ASSERT_EQ(oa.error, "");
    ASSERT_EQ(ob.error, "");
    if (framesDiffer(oa, ob, false) && framesDiffer(oa, ob, true)) ++differedOpen;
  }
  ASSERT_GT(played, 0) << "no pair could be planned";
  EXPECT_EQ(differedOpen, 1) << "on an open board the detectives' frames show the difference in both nights";
}

INSTANTIATE_TEST_SUITE_P(Devices, HiddenJackLeak,
                         ::testing::Values(Device{"phone", "1334x750"}, Device{"tablet", "1024x768"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nt
