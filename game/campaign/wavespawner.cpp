#include "game/campaign/wavespawner.h"

#include <string>

#include "engine/log/log.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"
#include "engine/time/time.h"
#include "game/core/savedkeys.h"
#include "packages/enemyai/enemynames.h"

using namespace engine;

namespace {

constexpr double kBannerSeconds = 3.0;

}  // namespace

const engine::FieldTable& WaveSpawner::publishedFields() {
    using C = WaveSpawner;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, waves),
        FPS_FIELD(C, spawnPoints),
        FPS_FIELD(C, spawnPointsFor2ndMode),
        FPS_FIELD(C, nextWave),
        FPS_FIELD(C, timeBetweenWaves),
        FPS_FIELD(C, waveCountdown),
        // The state by its number; a number that names no state is refused.
        {"state", [](const C& c) { return static_cast<int>(c.state); },
         [](C& c, int v) {
             if (v < static_cast<int>(SpawnState::SPAWNING) || v > static_cast<int>(SpawnState::COUNTING)) return false;
             c.state = static_cast<SpawnState>(v);
             return true;
         }},
        FPS_FIELD(C, searchCountDown),
        FPS_FIELD(C, spawnEnemy),
        FPS_FIELD(C, temp),
        FPS_FIELD(C, waveCompleteInfo),
    });
    return table;
}

void WaveSpawner::start() {
    if (spawnPoints.empty()) Log::error("No spawn points refernce");
    waveCountdown = timeBetweenWaves;
}

void WaveSpawner::update() {
    if (state == SpawnState::WAITING) {
        if (enemyIsAlive()) return;
        waveCompleted();
        startSequence(showWaveCompleteInfo());
    }
    if (waveCountdown <= 0.0f) {
        // An empty list (or an index set from outside) has no wave to start.
        const bool known = nextWave >= 0 && nextWave < static_cast<int>(waves.size());
        if (state != SpawnState::SPAWNING && known) startSequence(spawnWave(waves[nextWave]));
        return;
    }
    waveCountdown -= Time::deltaTime();
}

// Searching the scene is costly, so a wave may end up to a second after its
// last enemy went; between searches the enemies count as alive.
bool WaveSpawner::enemyIsAlive() {
    searchCountDown -= Time::deltaTime();
    if (searchCountDown <= 0.0f) {
        searchCountDown = kSearchSeconds;
        if (!object().scene().findWithTag(enemyai::EnemyNames::kFleshTag)) return false;
    }
    return true;
}

void WaveSpawner::waveCompleted() {
    Log::info("Wave Completed!");
    waveCountdown = timeBetweenWaves;
    state = SpawnState::COUNTING;
    if (nextWave + 1 >= static_cast<int>(waves.size())) {
        nextWave = 0;
        Log::info("All Waves completed! Looping...");
    } else {
        ++nextWave;
    }
}

// Takes the record by value: the scene may change the list while a wave is out.
Sequence WaveSpawner::spawnWave(wave w) {
    Log::info("Spawn Wave: " + w.name);
    state = SpawnState::SPAWNING;
    for (int i = 0; i < w.count; ++i) {
        createEnemy(w.enemy, i + nextWave);
        co_await seconds(1.0 / w.rate);
    }
    state = SpawnState::WAITING;
}

void WaveSpawner::createEnemy(const Template& enemy, int spawnIndex) {
    Log::info("Spawn Enemy" + enemy.name());
    const bool secondMode = SavedKeys::CurrentLevel.read() % 2 != 0;
    const auto& points = secondMode ? spawnPointsFor2ndMode : spawnPoints;
    // A list too short for the wave loses that enemy instead of reading past
    // its end; the rest of the wave still comes.
    Transform* point =
        spawnIndex >= 0 && spawnIndex < static_cast<int>(points.size()) ? points[spawnIndex].get() : nullptr;
    if (!point) {
        Log::error("WaveSpawner: no spawn point " + std::to_string(spawnIndex) + " for " + enemy.name());
        return;
    }
    instantiate(enemy, point->position(), point->rotation());
}

Sequence WaveSpawner::showWaveCompleteInfo() {
    if (waveCompleteInfo) waveCompleteInfo->setActive(true);
    co_await seconds(kBannerSeconds);
    if (waveCompleteInfo) waveCompleteInfo->setActive(false);
}
