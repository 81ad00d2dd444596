// The campaign level's source of enemies. After a pause it creates the
// enemies of one wave at consecutive spawn points, waits until no "Flesh"
// object is left in the scene, shows the wave-completed banner and pauses
// again before the next wave; after the last wave the list starts over, so
// waves never run out. The campaign manager switches the component off when
// the level's quota is met, which stops the per-frame step (a wave that is
// still being created finishes, as its sequence belongs to the object).
#pragma once
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"
#include "game/campaign/wave.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class WaveSpawner : public engine::Component {
    FPS_COMPONENT(WaveSpawner)
public:
    enum class SpawnState { SPAWNING = 0, WAITING = 1, COUNTING = 2 };

    // How often the scene is searched for living enemies while a wave is out.
    static constexpr float kSearchSeconds = 1.0f;

    static const engine::FieldTable& publishedFields();

    void start() override;
    void update() override;

    std::vector<wave> waves;
    // Used while the saved level is even; `spawnPointsFor2ndMode` while it is odd.
    // Wave w puts its enemy i at entry w + i.
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    std::vector<engine::Ref<engine::Transform>> spawnPointsFor2ndMode;
    int nextWave = 0;
    float timeBetweenWaves = 5.0f;
    float waveCountdown = 0.0f;  // set to a full pause at start
    SpawnState state = SpawnState::COUNTING;
    float searchCountDown = kSearchSeconds;
    std::vector<engine::Ref<engine::SceneObject>> spawnEnemy;  // not used
    int temp = 0;                                              // not used
    engine::Ref<engine::SceneObject> waveCompleteInfo;

private:
    bool enemyIsAlive();
    void waveCompleted();
    engine::Sequence spawnWave(wave w);
    void createEnemy(const engine::Template& enemy, int spawnIndex);
    engine::Sequence showWaveCompleteInfo();
};
