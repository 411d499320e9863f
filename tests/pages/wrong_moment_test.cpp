// Taps at the wrong moment: random games played through the real scenes, on
// the virtual clock, with taps fired at random places and on random frames:
// in the middle of tap flashes, marker journeys, fades and scene changes.
// After every tap and every frame the game must still hold together:
//   - nothing reaches the error hook;
//   - every move ends on the spot of the tap that started it (the
//     computer's Jack, who moves without one, on the spot of his token);
//   - exactly one side owns the turn, carriage and alley are never both in
//     use, no detective is selected on Jack's turn, token counts stay within
//     the night's, and the hideout is set exactly when a night is under way.
// Each run is seeded (the seed is in every failure, and NT_WRONG_MOMENT_SEED
// plays that session alone again); NT_WRONG_MOMENT_GAMES
// sets how many sessions each of the four shards plays (default 4); a
// session starts the app on its menu and plays on through every scene.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "framework/runtime.h"
#include "game/board/board_data.h"
#include "game/controller.h"
#include "pages/board_scene.h"
#include "pages/pages.h"
#include "views/hud_layout.h"
#include "views/map_view.h"

namespace nt::pages {
namespace {

using views::Marker;
using game::Side;
using views::SpotArea;

constexpr int kShards = 4;
constexpr double kWidth = 667, kHeight = 375;  // the landscape phone's content area
constexpr double kHudStrip = views::HudLayout::kStripHeight;

int sessionsPerShard() {
  if (const char* v = std::getenv("NT_WRONG_MOMENT_GAMES")) return std::max(1, std::atoi(v));
  return 4;
}

std::filesystem::path freshDir() {
  static std::atomic<int> next{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("nt-wrong-moment-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

template <class T>
T* findOfType(DisplayObject& root) {
  if (auto* hit = dynamic_cast<T*>(&root)) return hit;
  if (auto* group = dynamic_cast<Group*>(&root))
    for (const auto& child : group->children())
      if (auto* found = findOfType<T>(*child)) return found;
  return nullptr;
}

Point centre(const DisplayObject& o) {
  const Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

bool onScreen(Point p) { return p.x >= 1 && p.y >= 1 && p.x <= kWidth - 1 && p.y <= kHeight - 1; }

// What one session saw, for the report and the checks.
struct Tally {
  int taps = 0, boards = 0, nights = 0, movesChecked = 0, gamesEnded = 0;
};

class Session {
 public:
  Session(unsigned seed, const std::shared_ptr<const game::BoardData>& board)
      : seed_(seed), rng_(seed), board_(board), documents_(freshDir()) {
    RuntimeConfig config{.build = {.debug = true, .width = kWidth, .height = kHeight},
                         .files = Files(NT_TEST_RESOURCES, documents_),
                         .console = Console([this](std::string_view line) { onLine(line); })};
    runtime_ = std::make_unique<Runtime>(std::move(config));
    runtime_->setEventTrace([this](const Event& e) { note(e.name + " " + e.fields.dump() + state()); });
    runtime_->errors().setHook([this](const std::string& message) {
      fail("error hook: " + message);
      return true;
    });
    registerPages({*runtime_, board_});
    runtime_->scenes().gotoScene("mainmenu");
  }

  ~Session() {
    runtime_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(documents_, ignored);
  }

  void play(int actions) {
    for (int i = 0; i < actions && problems_.size() < 5; ++i) {
      act();
      for (int f = waitFrames(); f > 0 && problems_.size() < 5; --f) frame();
    }
  }

  const Tally& tally() const { return tally_; }
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  // --- the player ---

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  // Often in the same frame or inside a flash (160 ms) or a fade (140 ms);
  // sometimes long enough for a journey to end.
  int waitFrames() {
    const int kind = pick(10);
    if (kind < 3) return 0;
    if (kind < 7) return 1 + pick(12);
    if (kind < 9) return 13 + pick(48);
    return 60 + pick(140);
  }

  void act() {
    ++tally_.taps;
    const int kind = pick(10);
    if (kind < 6) {
      if (auto name = usefulTarget()) return tapNamed(*name);
    }
    if (kind < 8) {
      auto all = runtime_->input().tappableObjects();
      if (!all.empty()) {
        const Point p = centre(*all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]);
        if (onScreen(p)) return tapAt(p);
      }
    }
    if (kind == 8) return pan();
    tapAt({std::uniform_real_distribution<double>(0, kWidth)(rng_),
           std::uniform_real_distribution<double>(0, kHeight)(rng_)});
  }

  void tapAt(Point p) {
    std::string what;
    for (DisplayObject* o : runtime_->input().hitLeaves(p))
      if (!o->name.empty()) {
        what = o->name;
        break;
      }
    note("tap (" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ") " + what);
    runtime_->input().touchDown(0, p.x, p.y);
    check("touch down");
    if (chance(0.3)) frame();  // a finger that rests a frame
    runtime_->input().touchUp(0, p.x, p.y);
    check("tap");
  }

  DisplayObject* tappable(const std::string& name) {
    for (DisplayObject* o : runtime_->input().tappableObjects())
      if (o->name == name) return o;
    return nullptr;
  }

  // A tap at the middle of a named object; one off the map's viewport is
  // first brought into it by a drag (and tapped wherever the drag left it).
  void tapNamed(const std::string& name) {
    DisplayObject* o = tappable(name);
    if (!o) return;
    const bool onHud = name.rfind("hud.", 0) == 0;
    auto reachable = [&](Point p) { return onScreen(p) && (onHud || p.y < kHeight - kHudStrip); };
    Point p = centre(*o);
    if (!reachable(p)) {
      const Point from{kWidth / 2, (kHeight - kHudStrip) / 2};
      drag(from, {from.x + (from.x - p.x), from.y + (from.y - p.y)});
      o = tappable(name);
      if (!o) return;
      p = centre(*o);
      if (!reachable(p)) return;
    }
    if (name == "cover.hold") return holdAt(p);
    tapAt(p);
  }

  // A finger resting on the point for a little longer than a hold needs.
  void holdAt(Point p) {
    note("hold (" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")");
    runtime_->input().touchDown(0, p.x, p.y);
    check("touch down");
    for (int f = 0; f < 36; ++f) frame();
    runtime_->input().touchUp(0, p.x, p.y);
    check("hold");
  }

  void pan() {
    const Point from{40.0 + pick(static_cast<int>(kWidth) - 80), 40.0 + pick(static_cast<int>(kHeight - kHudStrip) - 80)};
    drag(from, {from.x + pick(400) - 200, from.y + pick(300) - 150});
  }

  void drag(Point from, Point to) {
    note("drag");
    Input& in = runtime_->input();
    in.touchDown(1, from.x, from.y);
    const int steps = 4 + pick(6);
    for (int i = 1; i <= steps; ++i) {
      frame();
      in.touchMove(1, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    }
    in.touchUp(1, to.x, to.y);
    check("drag");
  }

  // A tap that moves the game on, chosen from what the controller says;
  // nothing when the scene offers none.
  std::optional<std::string> usefulTarget() {
    std::vector<std::string> options;
    auto offer = [&](const std::string& name, int weight = 1) {
      if (tappable(name))
        for (int i = 0; i < weight; ++i) options.push_back(name);
    };
    for (const char* overlay : {"wait.wait", "wait.kill", "wait.kill", "hideout.enterHideout", "hideout.keepRunning",
                                "arrest.arrest", "arrest.clue", "endGame.endGame", "endGame.keepPlaying",
                                "resume.resumeGame", "resume.newGame", "sheet.quitToMenu", "sheet.beginReplay",
                                "sheet.backdrop", "mode.hidden", "mode.open", "cover.hold", "cover.continue"})
      offer(overlay, 3);
    if (!options.empty()) return options[static_cast<std::size_t>(pick(static_cast<int>(options.size())))];

    game::Controller* c = boardController(runtime_->scenes().current());
    if (!c) {
      offer("newGame", 3);
      offer("watchReplay", 2);
    } else if (c->replaying()) {
      offer("hud.play", 2);
      offer("hud.forward", 4);
      offer("hud.rewind", 2);
      offer("hud.back");
    } else {
      const auto& jack = c->pieces().jack;
      auto jackSpot = [](int n) { return "jack:" + std::to_string(n); };
      auto crossing = [](int n) { return "detective:" + std::to_string(n); };
      offer("hud.undo");
      if (chance(0.02)) offer("hud.quit");
      if (c->night() == 0 || (c->currentPlayer() == Side::Jack && !jack.inplay)) {
        if (jack.moves == 0) offer(jackSpot(1 + pick(c->graph().jackCount())), 6);
        else offer("hud.nextTurn", 6);
      } else if (c->currentPlayer() == Side::Jack) {
        const auto& connected = c->graph().jack(std::max(1, c->jackPosition())).connected;
        if (jack.moves < 1 || (c->carriageActive() && jack.moves < 2)) {
          if (!connected.empty()) offer(jackSpot(connected[static_cast<std::size_t>(pick(static_cast<int>(connected.size())))]), 6);
          offer("hud.carriage");
          offer("hud.alley");
        } else {
          offer("hud.nextTurn", 6);
        }
      } else {
        const int active = c->activeDetective();
        const auto* d = active ? &c->pieces().detective(active) : nullptr;
        bool allPlaced = true;
        for (const auto& m : c->pieces().detectives) allPlaced = allPlaced && m.inplay;
        if (!d || chance(0.2)) offer("hud.detective" + std::to_string(1 + pick(5)), 4);
        if (d && !d->inplay) offer(crossing(1 + pick(c->graph().detectiveCount())), 6);
        if (d && d->inplay && d->moves < 3 && d->spot) {
          const auto& spot = c->graph().detective(d->spot);
          if (!spot.links.empty()) offer(crossing(spot.links[static_cast<std::size_t>(pick(static_cast<int>(spot.links.size())))]), 4);
          if (!spot.jacks.empty()) offer(jackSpot(spot.jacks[static_cast<std::size_t>(pick(static_cast<int>(spot.jacks.size())))]), 2);
        }
        if (allPlaced) offer("hud.nextTurn", d && d->moves < 3 ? 1 : 6);
      }
    }
    if (options.empty()) return std::nullopt;
    return options[static_cast<std::size_t>(pick(static_cast<int>(options.size())))];
  }

  // --- the watcher ---

  void frame() {
    runtime_->step();
    check("frame");
  }

  void fail(const std::string& what) {
    std::ostringstream s;
    s << "seed " << seed_ << ", t=" << runtime_->clock().now() << " ms, scene "
      << runtime_->scenes().currentName() << ": " << what;
    if (problems_.empty()) {
      s << "\nlast steps before it:";
      for (const auto& t : trace_) s << "\n  " << t;
    }
    problems_.push_back(s.str());
  }

  // The controller's fields that most often tell what went wrong.
  std::string state() const {
    // Read from the scene now current: events also come while one scene
    // gives way to the next.
    const game::Controller* now = boardController(runtime_->scenes().current());
    if (!now) return "";
    const auto& c = *now;
    std::ostringstream s;
    s << "  [night " << c.night() << " move " << c.moveCount() << " cursor " << c.replayCursor() << " carriage "
      << c.carriageActive() << " alley " << c.alleyActive() << " undo " << c.undoDepth() << "]";
    return s.str();
  }

  // The last inputs and controller events, for the first failure's message.
  void note(std::string line) {
    std::ostringstream s;
    s << runtime_->clock().now() << " " << line;
    trace_.push_back(s.str());
    if (trace_.size() > 40) trace_.erase(trace_.begin());
  }

  // The map's debug line for every tap that reaches it: the side and spot.
  void onLine(std::string_view line) {
    static const std::regex tapped(R"(\[createMap\]\[(jackSpotTap|detective_spotTap)\] Spot Tapped (\d+))");
    std::match_results<std::string_view::const_iterator> m;
    if (std::regex_search(line.begin(), line.end(), m, tapped))
      lastTap_ = Tap{m[1] == "jackSpotTap" ? Side::Jack : Side::Detective, std::stoi(m[2].str())};
  }

  void watchController(game::Controller* c) {
    listening_.clear();
    controller_ = c;
    map_ = nullptr;
    move_.reset();
    if (!c) return;
    ++tally_.boards;
    // Jack's arrival: his token goes down on the spot he reached.
    listening_ += c->on<game::PlaceToken>([this](const game::PlaceToken& e) {
      if (e.token != game::TokenType::Jack && e.token != game::TokenType::Crime) return;
      const int id = e.spot;
      if (controller_->setup().computerJack) {
        // The computer's Jack moves without a tap (nothing of it may show):
        // his piece is where his token went down, and the taps go on.
        if (map_) expectAt(*map_->markers().jack, Side::Jack, id, "the computer's Jack");
        ++tally_.movesChecked;
        return;
      }
      const Tap started = move_ && move_->tap.side == Side::Jack ? move_->tap : lastTap_.value_or(Tap{});
      if (started.side != Side::Jack || started.spot != id)
        fail("Jack's move ended on " + std::to_string(id) + ", its tap was on " + std::to_string(started.spot));
      if (map_) expectAt(*map_->markers().jack, Side::Jack, id, "Jack");
      ++tally_.movesChecked;
      move_.reset();
    });
    listening_ += c->on<game::SetHideout>([this](const game::SetHideout& e) {
      const int id = e.hideout;
      const bool tapped = !controller_->replaying() && !controller_->resuming() && !controller_->setup().computerJack;
      if (tapped && (!lastTap_ || lastTap_->spot != id))
        fail("the hideout became " + std::to_string(id) + " after a tap on " +
             std::to_string(lastTap_ ? lastTap_->spot : 0));
      move_.reset();
    });
    listening_ += c->on<game::SetNight>([this](const game::SetNight&) { ++tally_.nights; });
    listening_ += c->on<game::EnableReplay>([this](const game::EnableReplay& e) {
      if (e.enabled && !controller_->replaying()) ++tally_.gamesEnded;
    });
  }

  void expectAt(const Marker& marker, Side side, int id, const std::string& who) {
    if (!map_) return;
    const SpotArea* area = side == Side::Jack ? map_->jackArea(id) : map_->detectiveArea(id);
    if (!area) return fail(who + " moved to a spot the map does not have: " + std::to_string(id));
    if (std::abs(marker.x - area->x) > 0.5 || std::abs(marker.y - area->y) > 0.5) {
      std::ostringstream s;
      s << who << " stands at (" << marker.x << ", " << marker.y << "), not on the spot of its tap " << id << " ("
        << area->x << ", " << area->y << ")";
      fail(s.str());
    }
  }

  // After every input and every frame.
  void check(const char* when) {
    game::Controller* c = boardController(runtime_->scenes().current());
    if (c != controller_) watchController(c);
    if (!c) return;
    if (!map_) map_ = findOfType<views::MapView>(runtime_->scenes().current()->view());
    if (!map_) return;
    trackDetectiveMove(*c);
    checkInvariants(*c, when);
  }

  // A detective's move: started when the flash of an accepted tap shows,
  // under way until the controller says its marker has arrived.
  void trackDetectiveMove(game::Controller& c) {
    if (map_->flashPending() && !move_ && lastTap_) {
      const int active = c.activeDetective();
      move_ = Move{*lastTap_, active, c.undoDepth()};
    }
    if (!move_ || move_->tap.side != Side::Detective || map_->flashPending() || c.moveInProgress()) return;
    // The flash has been handed over and the journey is done.
    if (move_->detective >= 1 && c.undoDepth() > move_->undoDepthBefore) {
      const auto& d = *map_->markers().of(game::PieceId::detectiveNo(move_->detective));
      const int stoodOn = c.pieces().detective(move_->detective).spot;
      if (stoodOn != move_->tap.spot)
        fail("detective " + std::to_string(move_->detective) + " moved to " + std::to_string(stoodOn) +
             ", its tap was on " + std::to_string(move_->tap.spot));
      else
        expectAt(d, Side::Detective, move_->tap.spot, "detective " + std::to_string(move_->detective));
      ++tally_.movesChecked;
    }
    move_.reset();
  }

  void checkInvariants(const game::Controller& c, const char* when) {
    std::vector<std::string> broken;
    const auto& jack = c.pieces().jack;
    const bool jacksTurn = c.currentPlayer() == Side::Jack;
    // At move 20 the detectives' win leaves Jack's marker active on their turn.
    const bool endedByMoveLimit = !jacksTurn && c.moveCount() >= 20;
    if (!c.replaying() && jack.active != jacksTurn && !endedByMoveLimit)
      broken.push_back(std::string("the turn is ") + (jacksTurn ? "Jack's" : "the detectives'") +
                       " but Jack's piece is " + (jack.active ? "active" : "inactive"));
    if (c.carriageActive() && c.alleyActive()) broken.push_back("carriage and alley both in use");
    if (!jacksTurn && !endedByMoveLimit && (c.carriageActive() || c.alleyActive()))
      broken.push_back("a carriage or an alley in use on the detectives' turn");
    if (jacksTurn && c.activeDetective() != 0)
      broken.push_back("detective " + std::to_string(c.activeDetective()) + " selected on Jack's turn");
    if (c.carriageCount() < 0 || c.carriageCount() > 3) broken.push_back("carriage count " + std::to_string(c.carriageCount()));
    if (c.alleyCount() < 0 || c.alleyCount() > 2) broken.push_back("alley count " + std::to_string(c.alleyCount()));
    if (c.night() < 0 || c.night() > 4) broken.push_back("night " + std::to_string(c.night()));
    if ((c.night() >= 1) != (c.hideout() != 0))
      broken.push_back("night " + std::to_string(c.night()) + " with hideout " + std::to_string(c.hideout()));
    if (c.moveCount() < 1) broken.push_back("move count " + std::to_string(c.moveCount()));
    if (c.jackPosition() < 0 || c.jackPosition() > c.graph().jackCount())
      broken.push_back("Jack on " + std::to_string(c.jackPosition()));
    if (!c.pieces().jack.inplay && c.night() >= 1 && c.crimeCount() > c.crimeTarget())
      broken.push_back("crimes " + std::to_string(c.crimeCount()) + " of " + std::to_string(c.crimeTarget()));
    for (const auto& b : broken) fail(std::string("after a ") + when + ": " + b);
  }

  struct Tap {
    Side side = Side::Jack;
    int spot = 0;
  };
  struct Move {
    Tap tap;
    int detective = 0;  // the detective selected when the tap was accepted
    std::size_t undoDepthBefore = 0;
  };

  unsigned seed_;
  std::mt19937 rng_;
  std::shared_ptr<const game::BoardData> board_;
  std::filesystem::path documents_;
  std::unique_ptr<Runtime> runtime_;
  game::Controller* controller_ = nullptr;
  Connections listening_;  // on controller_
  views::MapView* map_ = nullptr;
  std::optional<Tap> lastTap_;
  std::optional<Move> move_;
  Tally tally_;
  std::vector<std::string> problems_;
  std::vector<std::string> trace_;
};

class WrongMoment : public ::testing::TestWithParam<int> {};

TEST_P(WrongMoment, TapsAtAnyMomentLeaveTheGameWhole) {
  auto board = game::loadBoardData(std::filesystem::path(NT_TEST_RESOURCES) / "data/mapPoints.json");
  ASSERT_TRUE(board.data) << board.error;
  Tally total;
  // NT_WRONG_MOMENT_SEED plays the one session of that seed again (on shard 0).
  const char* only = std::getenv("NT_WRONG_MOMENT_SEED");
  if (only && GetParam() != 0) GTEST_SKIP() << "replaying seed " << only << " on shard 0";
  const int sessions = only ? 1 : sessionsPerShard();
  for (int i = 0; i < sessions; ++i) {
    const unsigned seed = only ? static_cast<unsigned>(std::atoi(only)) : 9000u + static_cast<unsigned>(GetParam() * 1000 + i);
    Session session(seed, board.data);
    session.play(1500);
    for (const auto& p : session.problems()) ADD_FAILURE() << p;
    if (!session.problems().empty()) break;
    const Tally& t = session.tally();
    total.taps += t.taps;
    total.boards += t.boards;
    total.nights += t.nights;
    total.movesChecked += t.movesChecked;
    total.gamesEnded += t.gamesEnded;
  }
  std::printf("shard %d: %d sessions, %d taps, %d boards, %d nights, %d games ended, %d moves checked\n", GetParam(),
              sessions, total.taps, total.boards, total.nights, total.gamesEnded, total.movesChecked);
  EXPECT_GT(total.movesChecked, sessions * 5) << "the random player must get games going";
}

INSTANTIATE_TEST_SUITE_P(Shards, WrongMoment, ::testing::Range(0, kShards));

}  // namespace
}  // namespace nt::pages
