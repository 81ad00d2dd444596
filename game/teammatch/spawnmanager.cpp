#include "game/teammatch/spawnmanager.h"

#include "game/player/referencefields.h"

SpawnManager::SpawnManager() {
    if (!instance) instance = this;
    fields().add(referencefields::of("FpsPlayer", FpsPlayer));
    fields().add(referencefields::of("camera", camera));
    operation("ReSpawnPlayer", [this](const engine::Value&) { ReSpawnPlayer(); });
}

void SpawnManager::ReSpawnPlayer() {}
