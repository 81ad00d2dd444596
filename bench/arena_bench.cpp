// The bench harness for fights larger than the game's rosters draw: an arena
// of N characters of the enemy package, half a side (up to 64 a side),
// fighting over cover, with their AI on and off. The counters give the
// median, the 99th percentile and the worst single frame with its number, so
// the cost per character can be read across N from one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "benchtiming.h"
#include "engine/loop/engine.h"
#include "engine/navigation/navmesh.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/boxcollider.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/enemytemplates.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 120;
constexpr int kPerRow = 16;

void scenery(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
    engine::SceneObject* o = engine::createObject(name);
    o->transform().setPosition(centre);
    o->addComponent<engine::BoxCollider>()->setSize(size);
}

std::unique_ptr<engine::Engine> arena(int characters, bool aiOn) {
    auto e = std::make_unique<engine::Engine>();
    e->rand().reseed(5);
    e->director().add(-1, "arena", nullptr);
    e->loadSceneNow("arena");
    scenery("Floor", {0, -0.5f, 0}, {80, 1, 80});
    for (int i = -3; i <= 3; ++i) scenery("Cover", {7.0f * static_cast<float>(i), 1, 0}, {2, 2, 1});
    engine::NavMesh::bake();
    const int perSide = characters / 2;
    for (int i = 0; i < perSide; ++i) {
        const float x = -22.5f + 3.0f * static_cast<float>(i % kPerRow);
        const float back = 3.0f * static_cast<float>(i / kPerRow);
        for (auto [t, z, yaw] : {std::tuple{enemyai::EnemyTemplates::friendlyBot(), -15.0f - back, 0.0f},
                                 std::tuple{enemyai::EnemyTemplates::enemyBot(), 15.0f + back, 180.0f}}) {
            engine::SceneObject* o = engine::instantiate(t, {x, 0, z}, engine::Quat::euler(0, yaw, 0));
            // Nobody dies: the fight stays at full strength while it is timed.
            o->getComponent<enemyai::CharacterDamage>()->hitPoints = 1e9f;
            o->getComponent<enemyai::CharacterAI>()->setEnabled(aiOn);
        }
    }
    for (int i = 0; i < kWarmUpFrames; ++i) e->frame(kFrame);
    return e;
}

void runArena(benchmark::State& state, bool aiOn) {
    auto e = arena(static_cast<int>(state.range(0)), aiOn);
    std::vector<double> frames;
    for (auto _ : state) frames.push_back(bench::timeOnce(state, [&] { e->frame(kFrame); }));
    if (frames.empty()) return;
    const auto worst = std::max_element(frames.begin(), frames.end());
    state.counters["worst_us"] = *worst;
    state.counters["worst_frame"] = static_cast<double>(worst - frames.begin() + 1);
    bench::countSpread(state, frames);
}

void BM_ArenaOfNFighting(benchmark::State& state) { runArena(state, true); }
void BM_ArenaOfNAiOff(benchmark::State& state) { runArena(state, false); }

}  // namespace

BENCHMARK(BM_ArenaOfNFighting)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
BENCHMARK(BM_ArenaOfNAiOff)->Arg(8)->Arg(128)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);
