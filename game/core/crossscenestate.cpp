/*
 * Looks the table up through the running engine at each call.
 */
#include "game/core/crossscenestate.h"

#include "engine/loop/engine.h"

CrossSceneState& CrossSceneState::current() {
    return engine::Engine::require("the cross-scene state").system<CrossSceneState>();
}
