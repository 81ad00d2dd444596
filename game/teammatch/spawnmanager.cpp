#include "game/teammatch/spawnmanager.h"

#include "engine/ui/text.h"

SpawnManager::SpawnManager() {
    if (!instance) instance = this;
    field("FpsPlayer", FpsPlayer);
    field("camera", camera);
    field("TimerText", TimerText);
    operation("ReSpawnPlayer", [this](const engine::Value&) { ReSpawnPlayer(); });
    operation("TimeOver", [this](const engine::Value&) { TimeOver(); });
}

void SpawnManager::ReSpawnPlayer() {}

void SpawnManager::TimeOver() {}
