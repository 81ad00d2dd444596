// One frame of a running arena with 20 characters of this package fighting
// (perception, navigation-mesh movement, attacks), against the same arena
// with their AI switched off: the difference is the AI's share of the frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <tuple>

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

constexpr int kPerTeam = 10;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 180;

void scenery(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
    engine::SceneObject* o = engine::createObject(name);
    o->transform().setPosition(centre);
    o->addComponent<engine::BoxCollider>()->setSize(size);
}

std::unique_ptr<engine::Engine> arena(bool aiOn) {
    auto e = std::make_unique<engine::Engine>();
    e->rand().reseed(5);
    e->director().add(-1, "bench", nullptr);
    e->loadSceneNow("bench");
    scenery("Floor", {0, -0.5f, 0}, {60, 1, 60});
    for (int i = -2; i <= 2; ++i) scenery("Cover", {6.0f * static_cast<float>(i), 1, 0}, {2, 2, 1});
    engine::NavMesh::bake();
    for (int i = 0; i < kPerTeam; ++i) {
        float x = -13.5f + 3.0f * static_cast<float>(i);
        for (auto [t, z, yaw] : {std::tuple{enemyai::EnemyTemplates::friendlyBot(), -15.0f, 0.0f},
                                 std::tuple{enemyai::EnemyTemplates::enemyBot(), 15.0f, 180.0f}}) {
            engine::SceneObject* o = engine::instantiate(t, {x, 0, z}, engine::Quat::euler(0, yaw, 0));
            // Nobody dies: the fight stays at full strength while it is timed.
            o->getComponent<enemyai::CharacterDamage>()->hitPoints = 1e9f;
            o->getComponent<enemyai::CharacterAI>()->setEnabled(aiOn);
        }
    }
    for (int i = 0; i < kWarmUpFrames; ++i) e->frame(kFrame);
    return e;
}

void runFrames(benchmark::State& state, bool aiOn) {
    auto e = arena(aiOn);
    for (auto _ : state) e->frame(kFrame);
}

void BM_ArenaFrame_20CharactersFighting(benchmark::State& state) { runFrames(state, true); }
void BM_ArenaFrame_20CharactersAiOff(benchmark::State& state) { runFrames(state, false); }

}  // namespace

BENCHMARK(BM_ArenaFrame_20CharactersFighting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaFrame_20CharactersAiOff)->Unit(benchmark::kMicrosecond);
