// Frames of the board scene at 1334 x 750, drawn by SDL's software renderer:
// the update (script input with its hit tests, timers, tweens) and the draw,
// at rest and while Jack's marker travels, against the 16.7 ms a frame has
// at 60 frames a second. The board is brought into play by the start of the
// committed end-to-end game (hideout, crime, the five detectives placed),
// then Jack moves and takes the move back, over and over, as a player would.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app_rig.h"
#include "framework/frame_schedule.h"
#include "support/bench_main.h"

namespace nt::bench {
namespace {

const std::filesystem::path kFullGame = std::filesystem::path(NT_SOURCE_DIR) / "tests" / "e2e" / "full_game.txt";

// The line of the full game where Jack's move 3 begins: everything before it
// sets the board up.
int lineOf(const std::string& marker) {
  std::ifstream in(kFullGame);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line)
    if (text.rfind(marker, 0) == 0) return line;
  throw std::runtime_error("no \"" + marker + "\" in " + kFullGame.string());
}

const char* const kMoveAndUndo =
    "reveal @jack:4\n"
    "tap @jack:4\n"
    "wait 1600\n"
    "tap @hud.undo\n"
    "wait 800\n";

struct BoardInPlay {
  ScratchDir docs{"board"};
  AppRig rig{docs.path()};
  DisplayObject* jack = nullptr;

  BoardInPlay() {
    rig.frame(false);
    rig.waitForPictures();
    auto setup = scriptFrom(kFullGame);
    const int stop = lineOf("# move 3");
    std::erase_if(setup, [stop](const app::ScriptCommand& c) { return c.line >= stop; });
    if (!playToEnd(rig, std::move(setup))) throw std::runtime_error("board set-up: " + rig.error());
    for (int i = 0; i < 120; ++i) rig.frame(false);  // let every fade and glide end
    for (int i = 0; i < 3; ++i) rig.frame();          // the pictures loaded before timing
    jack = rig.piece("marker.jack");
    if (!jack) throw std::runtime_error("Jack's marker is not on the board");
  }

  static BoardInPlay& get() {
    static BoardInPlay b;
    return b;
  }
};

void addFrameCounters(benchmark::State& state, double updateMs, double drawMs) {
  const double n = static_cast<double>(state.iterations());
  state.counters["update_ms"] = updateMs / n;
  state.counters["draw_ms"] = drawMs / n;
}

void BM_BoardFrame_AtRest(benchmark::State& state) {
  BoardInPlay& b = BoardInPlay::get();
  double update = 0, draw = 0;
  for (auto _ : state) {
    const auto t = b.rig.frame();
    update += t.updateMs;
    draw += t.drawMs;
    state.SetIterationTime((t.updateMs + t.drawMs) / 1000);
  }
  addFrameCounters(state, update, draw);
}

// Each iteration is one frame in which Jack's marker moved; the frames of
// the tap's flash, the wait and the undo between moves run untimed.
void BM_BoardFrame_DuringMove(benchmark::State& state) {
  BoardInPlay& b = BoardInPlay::get();
  double update = 0, draw = 0;
  for (auto _ : state) {
    AppRig::FrameTimes t;
    bool moved = false;
    for (int guard = 0; !moved && guard < 1000; ++guard) {
      if (!b.rig.playing()) b.rig.play(scriptFromText(kMoveAndUndo));
      const double x = b.jack->x, y = b.jack->y;
      t = b.rig.frame();
      moved = x != b.jack->x || y != b.jack->y;
    }
    if (!moved || !b.rig.error().empty()) {
      state.SkipWithError(("Jack's marker does not move: " + b.rig.error()).c_str());
      break;
    }
    update += t.updateMs;
    draw += t.drawMs;
    state.SetIterationTime((t.updateMs + t.drawMs) / 1000);
  }
  addFrameCounters(state, update, draw);
}

// The hit test of one tap on the board in play: every object under a point,
// topmost first, over a grid of points across the whole screen.
void BM_BoardHitTest(benchmark::State& state) {
  BoardInPlay& b = BoardInPlay::get();
  Runtime& rt = b.rig.runtime();
  std::vector<Point> points;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 8; ++j)
      points.push_back({(i + 0.5) * rt.build().width / 16, (j + 0.5) * rt.build().height / 8});
  for (auto _ : state)
    for (const Point p : points) benchmark::DoNotOptimize(rt.input().hitLeaves(p));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}

BENCHMARK(BM_BoardFrame_AtRest)->UseManualTime()->MinTime(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrame_DuringMove)->UseManualTime()->MinTime(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardHitTest)->Unit(benchmark::kMicrosecond);

// The whole committed game (two nights, the end, the replay) frame by frame,
// as a window runs it: every frame's update is timed, and every frame a
// window draws (the ones in which the screen changed) is drawn and timed.
int wholeGameFrames() {
  ScratchDir docs("whole-game");
  AppRig rig(docs.path());
  rig.waitForPictures();
  FrameSchedule schedule;
  std::vector<double> update, draw, whole, animating, idle;
  std::string slowUpdates;  // which frames' updates missed the budget, and in which scene
  std::string slowFrames;   // frames over two budgets, update and draw
  rig.play(scriptFrom(kFullGame));
  for (long n = 0; rig.playing(); ++n) {
    auto t = rig.frame(false);
    const bool drawn = schedule.shouldDraw(rig.runtime());
    if (drawn) t.drawMs = rig.draw();
    update.push_back(t.updateMs);
    whole.push_back(t.updateMs + t.drawMs);
    const std::string where = rig.runtime().scenes().currentName();
    if (t.updateMs > kFrameBudgetMs)
      slowUpdates += " frame " + std::to_string(n) + " (" + where + ", " + std::to_string(static_cast<int>(t.updateMs)) +
                     " ms)";
    if (t.updateMs + t.drawMs > 2 * kFrameBudgetMs)
      slowFrames += " frame " + std::to_string(n) + " (" + where + ", " +
                    std::to_string(static_cast<int>(t.updateMs + t.drawMs)) + " ms)";
    if (drawn) {
      draw.push_back(t.drawMs);
      (rig.runtime().tweens().runningCount() > 0 ? animating : idle).push_back(t.updateMs + t.drawMs);
    }
  }
  if (!rig.error().empty()) {
    std::fprintf(stderr, "the full game failed: %s\n", rig.error().c_str());
    return 1;
  }
  const auto u = spreadOf(update), d = spreadOf(draw), w = spreadOf(whole);
  const auto a = spreadOf(animating), i = spreadOf(idle);
  const auto over = [](const std::vector<double>& v, double ms) {
    return std::count_if(v.begin(), v.end(), [ms](double x) { return x > ms; });
  };
  std::printf("whole scripted game at %dx%d: %zu frames, %zu of them drawn (the others showed nothing new) "
              "(ms; median / p99 / worst)\n",
              kDeviceWide, kDeviceHigh, update.size(), draw.size());
  std::printf("  the board's picture decoded off the event thread while the menu showed: %.0f ms\n",
              rig.pictureDecodeMs());
  std::printf("  update: %.3f / %.3f / %.3f; over the %.1f ms budget of 60 frames a second: %ld of %zu\n",
              u.median, u.p99, u.worst, kFrameBudgetMs, over(update, kFrameBudgetMs), update.size());
  if (!slowUpdates.empty()) std::printf("  updates over the budget:%s\n", slowUpdates.c_str());
  std::printf("  draw:   %.3f / %.3f / %.3f\n", d.median, d.p99, d.worst);
  std::printf("  drawn frame with a tween running: %.3f / %.3f / %.3f (%zu frames); with none: %.3f / %.3f / %.3f "
              "(%zu frames)\n",
              a.median, a.p99, a.worst, animating.size(), i.median, i.p99, i.worst, idle.size());
  std::printf("  a frame, update and draw: worst %.3f; over the budget %ld, over 33 ms %ld, of %zu\n", w.worst,
              over(whole, kFrameBudgetMs), over(whole, 2 * kFrameBudgetMs), whole.size());
  if (!slowFrames.empty()) std::printf("  frames over 33 ms:%s\n", slowFrames.c_str());
  return 0;
}

const bool kWholeGame = addReport("board frames over a whole scripted game", wholeGameFrames);

}  // namespace
}  // namespace nt::bench
