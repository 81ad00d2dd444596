// The map layout of the chosen mode: map, spawn points, death camera, cut scene, sky.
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

void SpawnManager::OnStartModeEnable() {
    const int m = CrossSceneState::teamMatchMap;
    if (m < 0 || m > 2) {
        Log::error(std::to_string(m) + " This index Out of Range");
        return;
    }
    GameManager* gm = GameManager::instance.get();
    if (gm) {
        gm->MapEnable(m);
        using List = std::vector<Ref<Transform>>;
        const List* players[] = {&gm->_playerSpawnpointForMap1, &gm->_playerSpawnpointForMap2,
                                 &gm->_playerSpawnpointForMap3};
        const List* enemies[] = {&gm->_enemySpawnpointForMap1, &gm->_enemySpawnpointForMap2,
                                 &gm->_enemySpawnpointForMap3};
        const List* friends[] = {&gm->_friendSpawnpointForMap1, &gm->_friendSpawnpointForMap2,
                                 &gm->_friendSpawnpointForMap3};
        auto copy = [](List& to, const List& from) {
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
