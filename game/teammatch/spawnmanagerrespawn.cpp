// The player's respawn after a death.
#include "game/teammatch/spawnmanager.h"

#include "engine/rand/rand.h"
#include "game/core/gamemanager.h"
#include "game/core/showobject.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/selectedguns.h"
#include "game/teammatch/spawnmanagerparts.h"

using namespace engine;
using namespace matchparts;

// Brings the player back four seconds after ReSpawnPlayer() is called, at a randomly drawn spawn
// point, and swaps the death camera for the rig. The match can end during the wait, so matchOver_,
// set by TimeOver(), is tested after it.
void SpawnManager::ReSpawnPlayer() { startSequence(respawnSequence()); }

Sequence SpawnManager::respawnSequence() {
    co_await seconds(kRespawnSeconds);
    // The result panel has taken the rig away for good.
    if (matchOver_) co_return;
    PlayerController* controller = FpsPlayer ? FpsPlayer->getComponent<PlayerController>() : nullptr;
    if (controller) controller->hitpoints = kRespawnHitpoints;
    if (!PlayerSpawningPos.empty()) {
        playerPosIndex = Rand::range(0, static_cast<int>(PlayerSpawningPos.size()));
        const Ref<Transform>& at = PlayerSpawningPos[static_cast<size_t>(playerPosIndex)];
        if (FpsPlayer && at) {
            FpsPlayer->transform().setPosition(at->position());
            FpsPlayer->transform().setRotation(at->rotation());
        }
    }
    show(FpsPlayer, true);
    if (weaponsPanel) weaponsPanel->PrimaryWeapon();
    show(camera, false);
    if (controller) {
        // Written again now that the rig is shown and its weapon chosen, so nothing those calls
        // did to the hitpoints remains. Only then does the player stop counting as dead.
        controller->hitpoints = kRespawnHitpoints;
        controller->playerDie = false;
    }
}
