#include "game/teammatch/spawnmanager.h"

#include "engine/ui/text.h"
#include "game/core/gameevents.h"
#include "game/core/showobject.h"

SpawnManager::SpawnManager() {
    if (!instance) instance = this;
    field("FpsPlayer", FpsPlayer);
    field("camera", camera);
    field("TimerText", TimerText);
    operation("ReSpawnPlayer", [this](const engine::Value&) { ReSpawnPlayer(); });
    operation("TimeOver", [this](const engine::Value&) { TimeOver(); });
}

void SpawnManager::awake() {
    GameEvents& events = GameEvents::current();
    events.playerDied.listen(*this, [this](PlayerDeath& death) {
        // The match of the running match; a later one waits until it is gone.
        if (instance.get() == this) death.respawns = true;
    });
    events.playerRespawning.listen(*this, [this](PlayerDeath&) {
        if (instance.get() != this) return;
        show(FpsPlayer, false);
        show(camera, true);
        ReSpawnPlayer();
    });
}

void SpawnManager::ReSpawnPlayer() {}

void SpawnManager::TimeOver() {}
