#include "game/teammatch/spawnmanager.h"

#include "engine/ui/text.h"
#include "game/player/referencefields.h"

SpawnManager::SpawnManager() {
    if (!instance) instance = this;
    fields().add(referencefields::of("FpsPlayer", FpsPlayer));
    fields().add(referencefields::of("camera", camera));
    fields().add(referencefields::of("TimerText", TimerText));
    operation("ReSpawnPlayer", [this](const engine::Value&) { ReSpawnPlayer(); });
    operation("TimeOver", [this](const engine::Value&) { TimeOver(); });
}

void SpawnManager::ReSpawnPlayer() {}

void SpawnManager::TimeOver() {}
