// Start-up to the first drawn frame of the main menu, and the build of the
// board scene, in the app's own order (start-up's scene change, the scene's
// create step). SDL, SDL_image and SDL_ttf are set up once per process, so
// after the first iteration this leaves their own start out; the whole
// process from exec to exit is timed by bench/run-all.sh.
#include <memory>

#include <benchmark/benchmark.h>

#include "app_rig.h"

namespace nt::bench {
namespace {

void BM_StartUp_ToFirstMenuFrame(benchmark::State& state) {
  ScratchDir docs("startup");
  for (auto _ : state) {
    auto rig = std::make_unique<AppRig>(docs.path());  // board data, renderer, runtime, scenes, start-up
    rig->frame();                                       // builds the menu and draws it
    state.PauseTiming();
    if (rig->runtime().scenes().currentName() != "mainmenu") {
      state.SkipWithError("the first frame does not show the main menu");
      break;
    }
    rig.reset();
    state.ResumeTiming();
  }
}

// The game board built from the menu: the old scene torn down and the board
// scene's create step (markers, controller, map, HUD, sheet, overlays, the
// board set up), as the scene change runs it in one frame.
void BM_BoardScene_Build(benchmark::State& state) {
  ScratchDir docs("board-build");
  AppRig rig(docs.path());
  rig.frame();
  rig.waitForPictures();
  Runtime& rt = rig.runtime();
  for (auto _ : state) {
    state.PauseTiming();
    rt.scenes().gotoScene("mainmenu");
    while (rt.scenes().changing()) rt.step();
    rt.scenes().gotoScene("mainboard");
    state.ResumeTiming();
    rt.step();
    state.PauseTiming();
    if (rt.scenes().currentName() != "mainboard") {
      state.SkipWithError("the board scene was not built");
      break;
    }
    state.ResumeTiming();
  }
}

BENCHMARK(BM_StartUp_ToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardScene_Build)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace nt::bench
