/*
 * Brings in a campaign boss. BossSpawn starts a sequence that waits, hides the player and HUD,
 * shows a cut scene, waits again, then places the boss and brings the player back. The saved level
 * picks the map, odd levels using Map2Parent, and the variant k, which indexes both the cut scenes
 * and the boss templates. A missing cut scene or template is logged and the sequence carries on.
 */
#include "game/campaign/bossspawning.h"

#include <string>

#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/quat.h"
#include "engine/navigation/navmesh.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"
#include "engine/rand/rand.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/savedkeys.h"
#include "game/core/showobject.h"

using namespace engine;

const engine::FieldTable& BossSpawning::publishedFields() {
    using C = BossSpawning;
    static const engine::FieldTable table = engine::publish<C>({
        {"insatance", engine::Shared::reader<BossSpawning>()},
        FPS_FIELD(C, spawnPoints),
        FPS_FIELD(C, Boss),
        FPS_FIELD(C, BossSpawnCutScene),
        FPS_FIELD(C, Map2Parent),
        FPS_FIELD(C, Map1Parent),
        FPS_FIELD(C, currentEnemy),
    });
    return table;
}

BossSpawning::BossSpawning() {
    // Registers this object as the shared instance, which the published "insatance" field reads.
    engine::Shared::set(this);
    operation("BossSpawn", [this](const Value&) { BossSpawn(); });
}

void BossSpawning::BossSpawn() { startSequence(BossSpawnWithCutScene()); }

Sequence BossSpawning::BossSpawnWithCutScene() {
    const int level = SavedKeys::CurrentLevel.read();
    // The remainder keeps the sign of level, so adding kVariants and taking it again brings k into
    // 0..kVariants - 1: level -1 gives -1, then kVariants - 1.
    const int k = ((level % kVariants) + kVariants) % kVariants;
    const bool map2 = level % 2 != 0;

    co_await seconds(kWaitSeconds);
    showPlayerAndHud(false);
    // Held weakly across the cut scene's wait: leaving the scene may take it.
    Ref<SceneObject> scene;
    if (map2) {
        if (Map2Parent) {
            // Done before the lookup below, because cutScene picks by child index under the holder
            // and these pieces become its children.
            for (const auto& piece : BossSpawnCutScene) {
                if (!piece) continue;
                piece->transform().setParent(&Map2Parent->transform());
                piece->transform().setLocalPosition({});
            }
        }
        Log::info("Map 2 Boss Position: ");
        scene = cutScene(Map2Parent, k);
    } else {
        scene = cutScene(Map1Parent, k);
    }
    if (scene) scene->setActive(true);

    co_await seconds(kCutSceneSeconds);
    show(scene, false);
    if (!map2) Log::info("Map 1 Boss Position: ");
    // Runs while the player is still hidden; placeBoss needs only the player's position, not an
    // active object.
    placeBoss(k);
    showPlayerAndHud(true);
}

void BossSpawning::showPlayerAndHud(bool on) {
    CampaignModeManager* manager = engine::Shared::get<CampaignModeManager>();
    if (!manager) return;
    if (manager->player) manager->player->setActive(on);
    for (const auto& panel : manager->playerUIPanel)
        if (panel) panel->setActive(on);
}

SceneObject* BossSpawning::cutScene(const Ref<SceneObject>& holder, int k) {
    // k is already non-negative here, so only the upper bound needs a check.
    if (!holder || k >= holder->transform().childCount()) {
        Log::error("BossSpawning: no cut scene " + std::to_string(k) + " under the map's holder; it is skipped");
        return nullptr;
    }
    return &holder->transform().child(k)->object();
}

void BossSpawning::placeBoss(int k) {
    if (k >= static_cast<int>(Boss.size()) || !Boss[static_cast<size_t>(k)]) {
        Log::error("BossSpawning: no boss template " + std::to_string(k) + "; the level has no boss");
        return;
    }
    CampaignModeManager* manager = engine::Shared::get<CampaignModeManager>();
    // Without a manager or a player, the boss is scattered around this object instead.
    const Vec3 around = manager && manager->player ? manager->player->transform().position() : transform().position();
    // The offset is three-dimensional, so the aim can lie above or below the ground;
    // samplePosition moves it to a walkable point, and the boss is created only if one is found
    // within kWalkableSearch.
    const Vec3 aim = around + Rand::insideUnitSphere() * kScatterRadius;
    if (std::optional<Vec3> ground = NavMesh::samplePosition(aim, kWalkableSearch))
        instantiate(Boss[static_cast<size_t>(k)], *ground, Quat{});
}
