#include "game/core/gameevents.h"

#include "engine/loop/engine.h"
#include "packages/enemyai/deathsteps.h"

// The step looks the events up at each death rather than holding them: the
// engine frees its systems in an order of its own.
GameEvents::GameEvents(engine::Engine& running) {
    running.system<enemyai::DeathSteps>().add([&running](const enemyai::HitRecord& death) {
        if (GameEvents* events = running.findSystem<GameEvents>()) events->characterDied.raise(CharacterDeath{death});
    });
}

GameEvents& GameEvents::current() { return engine::Engine::require("game events").system<GameEvents>(); }
