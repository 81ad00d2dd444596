// One frame of the main menu standing idle (nothing pressed): the frame
// loop's own cost with every menu component of the scene in it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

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
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        e->frame(kFrame);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(us);
        state.SetIterationTime(us * 1e-6);
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double p) {
        return frames[std::min(frames.size() - 1,
                               static_cast<size_t>(p * static_cast<double>(frames.size() - 1) + 0.5))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

}  // namespace

BENCHMARK(BM_MainMenuIdleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);
