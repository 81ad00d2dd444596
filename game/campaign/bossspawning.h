// The boss encounter of a campaign level: once the quota is met it waits,
// plays the level's cut scene with the player and the HUD hidden, then puts
// the level's boss on the walkable ground near the player. The saved level
// picks the map (odd levels map 2) and, modulo the number of bosses, the
// boss and the cut scene.
#pragma once
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "engine/sequences/sequence.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class BossSpawning : public engine::Component {
    FPS_COMPONENT(BossSpawning)
public:
    static constexpr int kVariants = 3;
    static constexpr float kWaitSeconds = 4.0f;
    static constexpr float kCutSceneSeconds = 6.2f;
    // The boss lands on the mesh near a random point this far from the player at most.
    static constexpr float kScatterRadius = 30.0f;
    static constexpr float kWalkableSearch = 50.0f;

    BossSpawning();

    static const engine::FieldTable& publishedFields();


    void BossSpawn();
    engine::Sequence BossSpawnWithCutScene();

    std::vector<engine::Ref<engine::Transform>> spawnPoints;  // not used
    std::vector<engine::Template> Boss;
    std::vector<engine::Ref<engine::SceneObject>> BossSpawnCutScene;
    engine::Ref<engine::SceneObject> Map2Parent;
    engine::Ref<engine::SceneObject> Map1Parent;
    int currentEnemy = 0;  // not used

private:
    static void showPlayerAndHud(bool on);
    static engine::SceneObject* cutScene(const engine::Ref<engine::SceneObject>& holder, int k);
    void placeBoss(int k);
};
