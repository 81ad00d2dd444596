// One frame of the simulation of a running team match in "Gameplay 1": the
// player and four friendly bots against four enemy bots (9 participants),
// with bots dying and coming back as in play. The renderer takes no part.
// Besides the mean, the counters give the median and the 99th percentile of
// the single frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/objects/scene.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "scenes/buildlist.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Past the 14 s cut scene and the 7 s count-down, with every bot in play.
constexpr double kWarmUpSeconds = 26.0;

std::unique_ptr<engine::Engine> runningMatch() {
    auto e = std::make_unique<engine::Engine>();
    e->rand().reseed(11);
    registerScenes(e->director());
    e->loadSceneNow("MainMenu");
    e->frame(kFrame);
    if (auto* roster = e->scene().findObjectOfType<TDMPlayersHandlerScript>(true)) roster->Reset_Teams();
    e->loadSceneNow("Gameplay 1");
    for (double t = 0; t < kWarmUpSeconds; t += kFrame) e->frame(kFrame);
    return e;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[k];
}

void BM_TeamMatchFrame_9Participants(benchmark::State& state) {
    auto e = runningMatch();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        e->frame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        frames.push_back(us);
        state.SetIterationTime(us * 1e-6);
    }
    state.counters["median_us"] = percentile(frames, 0.5);
    state.counters["p99_us"] = percentile(frames, 0.99);
    int alive = 0;
    for (const TdmAI* bot : e->scene().findObjectsOfType<TdmAI>()) alive += bot->isDead ? 0 : 1;
    state.counters["botsInPlay"] = alive;
}

}  // namespace

BENCHMARK(BM_TeamMatchFrame_9Participants)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3600);
