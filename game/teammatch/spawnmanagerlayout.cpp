// The map layout of the chosen mode: map, spawn points, death camera, cut scene, sky.
#include "engine/loop/sharedinstances.h"
#include "game/teammatch/spawnmanager.h"

#include <string>

#include "engine/log/log.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "game/core/crossscenestate.h"
#include "game/core/gameevents.h"
#include "game/core/gamemanager.h"
#include "game/core/scenesky.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/selectedguns.h"
#include "game/teammatch/spawnmanagerparts.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"

using namespace engine;
using namespace matchparts;

// Fits the scene to the chosen map, numbered 0 to 2; another number is logged and changes nothing.
// With a GameManager present, it switches the map on and takes over that map's spawn points, death
// camera, cut scene and sky. The opening, spawning and respawn code reads these fields later, so
// awake() calls this before start() runs.
void SpawnManager::OnStartModeEnable() {
    const int m = CrossSceneState::current().teamMatchMap;
    if (m < 0 || m > 2) {
        Log::error(std::to_string(m) + " This index Out of Range");
        return;
    }
    GameManager* gm = engine::Shared::get<GameManager>();
    if (gm) {
        gm->MapEnable(m);
        using List = std::vector<Ref<Transform>>;
        // The arrays here are indexed by m, so their order must follow the map numbers.
        const List* players[] = {&gm->playerSpawnsMap1, &gm->playerSpawnsMap2, &gm->playerSpawnsMap3};
        const List* enemies[] = {&gm->enemySpawnsMap1, &gm->enemySpawnsMap2, &gm->enemySpawnsMap3};
        const List* friends[] = {&gm->friendSpawnsMap1, &gm->friendSpawnsMap2, &gm->friendSpawnsMap3};
        auto copy = [](List& to, const List& from) {
            // Overwrites only the slots both lists have and never resizes the target. With 4 slots
            // and 6 map points the last 2 points go unused; with 6 slots and 4 points, slots 4 and
            // 5 keep the scene's own.
            for (size_t i = 0; i < to.size() && i < from.size(); ++i) to[i] = from[i];
        };
        copy(PlayerSpawningPos, *players[m]);
        copy(spawnPositionsEnemy, *enemies[m]);
        copy(spawnPositionsFriend, *friends[m]);
        const Ref<SceneObject>* deathCameras[] = {&gm->deathAnimation1, &gm->deathAnimation2, &gm->deathAnimation3};
        const Ref<SceneObject>* cutScenes[] = {&gm->startingCutScen1, &gm->startingCutScen2, &gm->startingCutScen3};
        // A map without its own death camera or cut scene keeps the scene's.
        if (*deathCameras[m]) camera = *deathCameras[m];
        if (*cutScenes[m]) startingCutScene = *cutScenes[m];
        const std::string& sky = m == 1 ? gm->nightSkybox : gm->daySkybox;
        if (!sky.empty()) scenesky::show(object().scene(), sky);
    }
    Log::error(std::to_string(m) + " This Mode Active");
}
