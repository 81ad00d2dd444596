// Scene queries, a mover step, a physics step and a navigation query in a
// level-sized scene: 2 000 static boxes on a 200 x 200 floor and 50 bodies.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/navigation/navmesh.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/charactermover.h"
#include "engine/physics/physics.h"
#include "engine/physics/physicsworld.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spherecollider.h"

using namespace engine;

namespace {

constexpr int kStaticBoxes = 2000;
constexpr int kBodies = 50;
constexpr float kHalfLevel = 100.0f;
// Rays are prepared once so that drawing random numbers stays out of the timings; the index wraps,
// so iteration 1024 uses ray 0 again.
constexpr int kQueries = 1024;

// One engine and its prepared query inputs, shared by the benchmarks below, so what one of them
// moves stays moved for the next. The pointers are filled by build() during the scene load.
struct Level {
    Engine engine;
    std::vector<Vec3> origins, directions;
    CharacterMover* mover = nullptr;
    SceneObject* moverObject = nullptr;
    SceneObject* crate = nullptr;

    Level() {
        engine.director().add(0, "bench", [this](Scene&) { build(); });
        engine.loadSceneNow("bench");
        // Fixed seeds repeat the same level and rays on each run with the same standard library,
        // which keeps timings comparable.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-kHalfLevel, kHalfLevel), unit(-1, 1), height(0.5f, 3);
        for (int i = 0; i < kQueries; ++i) {
            origins.push_back({across(rng), height(rng), across(rng)});
            // The vertical part is cut to a fifth, so rays tend to run along the level: (0.5, 1,
            // 0.5) becomes (0.5, 0.2, 0.5) before it is normalised.
            Vec3 d{unit(rng), unit(rng) * 0.2f, unit(rng)};
            directions.push_back(d.normalized());
        }
        NavMesh::bake();
        // Let the bodies settle so a step costs what a running match costs.
        for (int i = 0; i < 100; ++i) engine.frame(0.02);
    }

    void build() {
        std::mt19937 rng(1);
        // Centres keep 5 from the floor's edge, so they lie between -95 and 95 and even a box 3
        // wide stays on it.
        std::uniform_real_distribution<float> across(-kHalfLevel + 5, kHalfLevel - 5), size(0.5f, 3);
        SceneObject* floor = createObject("floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({2 * kHalfLevel, 1, 2 * kHalfLevel});
        for (int i = 0; i < kStaticBoxes; ++i) {
            SceneObject* o = createObject("box");
            float h = size(rng);
            // Half the height lifts the box onto the floor: h = 2 puts the centre at 1 and the
            // base at 0.
            o->transform().setPosition({across(rng), h / 2, across(rng)});
            o->addComponent<BoxCollider>()->setSize({size(rng), h, size(rng)});
        }
        for (int i = 0; i < kBodies; ++i) {
            SceneObject* o = createObject("body");
            o->transform().setPosition({across(rng), 5 + size(rng), across(rng)});
            o->addComponent<SphereCollider>()->setRadius(0.3f);
            o->addComponent<Rigidbody>();
            if (i == 0) crate = o;
        }
        moverObject = createObject("walker");
        moverObject->transform().setPosition({0, 0.05f, 0});
        mover = moverObject->addComponent<CharacterMover>();
        mover->setCenter({0, 1, 0});
    }
};

// Built by the first benchmark that asks, before its timed loop starts, so the set-up is in no
// measurement.
Level& level() {
    static auto* l = new Level();  // lives for the whole run, like a loaded level
    return *l;
}

void BM_Raycast(benchmark::State& state) {
    Level& l = level();
    int i = 0, hits = 0;
    for (auto _ : state) {
        auto h = Physics::raycast(l.origins[i], l.directions[i], 100.0f);
        hits += h.has_value();
        benchmark::DoNotOptimize(h);
        i = (i + 1) % kQueries;
    }
    // Divides by the iterations: 300 hits in 1000 rays show as 0.3, which tells how far the time
    // is that of hits or of misses.
    state.counters["hit_share"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast);

void BM_RaycastUnlimited(benchmark::State& state) {
    Level& l = level();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::raycast(l.origins[i], l.directions[i]));
        i = (i + 1) % kQueries;
    }
}
BENCHMARK(BM_RaycastUnlimited);

// Each ray follows a transform change, so every ray pays for the scan that finds what moved.
void BM_RaycastAfterAMove(benchmark::State& state) {
    Level& l = level();
    int i = 0;
    for (auto _ : state) {
        // Each pass takes another origin, so the position really changes; 10 higher lifts the body
        // clear of the ray's start.
        l.crate->transform().setPosition(l.origins[i] + Vec3{0, 10, 0});
        benchmark::DoNotOptimize(Physics::raycast(l.origins[i], l.directions[i], 100.0f));
        i = (i + 1) % kQueries;
    }
}
BENCHMARK(BM_RaycastAfterAMove);

void BM_SphereCast(benchmark::State& state) {
    Level& l = level();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::sphereCast(l.origins[i], 0.5f, l.directions[i], 100.0f));
        i = (i + 1) % kQueries;
    }
}
BENCHMARK(BM_SphereCast);

void BM_OverlapSphere(benchmark::State& state) {
    Level& l = level();
    int i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        auto hits = Physics::overlapSphere(l.origins[i], 5.0f, LayerMask::everything());
        found += hits.size();
        i = (i + 1) % kQueries;
    }
    state.counters["colliders"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapSphere);

void BM_MoverStep(benchmark::State& state) {
    Level& l = level();
    int i = 0;
    for (auto _ : state) {
        // Walk a small square so the walker stays on the same ground.
        int side = (i / 30) % 4;
        Vec3 dir = side == 0 ? Vec3::forward() : side == 1 ? Vec3::right() : side == 2 ? Vec3::back() : Vec3::left();
        benchmark::DoNotOptimize(l.mover->move(dir * 0.1f + Vec3{0, -0.05f, 0}));
        ++i;
    }
}
BENCHMARK(BM_MoverStep);

void BM_PhysicsStep(benchmark::State& state) {
    Level& l = level();
    PhysicsWorld& world = l.engine.system<PhysicsWorld>();
    // Only the physics system is stepped, so the rest of an engine frame stays out of the figure.
    for (auto _ : state) world.fixedStep(0.02f);
}
BENCHMARK(BM_PhysicsStep);

void BM_NavNearestPoint(benchmark::State& state) {
    Level& l = level();
    int i = 0, found = 0;
    for (auto _ : state) {
        // Origins are 0.5 to 3 up, so the search starts 3.5 to 6 above the floor and has to come
        // down to the mesh.
        auto p = NavMesh::samplePosition(l.origins[i] + Vec3{0, 3, 0}, 50.0f);
        found += p.has_value();
        i = (i + 1) % kQueries;
    }
    state.counters["found_share"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavNearestPoint);

void BM_NavPath(benchmark::State& state) {
    Level& l = level();
    int i = 0;
    for (auto _ : state) {
        // Each origin is paired with the next, and the last, 1023, with 0, so the path lengths
        // vary across the level.
        benchmark::DoNotOptimize(NavMesh::calculatePath(l.origins[i], l.origins[(i + 1) % kQueries]));
        i = (i + 1) % kQueries;
    }
}
BENCHMARK(BM_NavPath);

}  // namespace
