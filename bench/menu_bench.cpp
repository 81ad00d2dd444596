// One frame of the main menu standing idle (nothing pressed): the frame
// loop's own cost with every menu component of the scene in it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "benchtiming.h"
#include "engine/loop/engine.h"
#include "scenes/buildlist.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_MainMenuIdleFrame(benchmark::State& state) {
    auto e = std::make_unique<engine::Engine>();
    e->rand().reseed(3);
    registerScenes(e->director());
    e->loadSceneNow("MainMenu");
    for (int i = 0; i < 120; ++i) e->frame(kFrame);
    std::vector<double> frames;
    for (auto _ : state) frames.push_back(bench::timeOnce(state, [&] { e->frame(kFrame); }));
    bench::countSpread(state, frames);
}

}  // namespace

BENCHMARK(BM_MainMenuIdleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);
