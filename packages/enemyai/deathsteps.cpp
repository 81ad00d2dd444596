/*
 * Gives access to the running engine's death steps and calls them with the body that died.
 */
#include "packages/enemyai/deathsteps.h"

#include "engine/loop/engine.h"
#include "packages/enemyai/deadbody.h"

namespace enemyai {

DeathSteps& DeathSteps::current() { return engine::Engine::require("enemy death steps").system<DeathSteps>(); }

void DeathSteps::run(DeadBody& body) const { steps_.call(&body, body); }

}  // namespace enemyai
