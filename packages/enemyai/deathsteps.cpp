/*
 * Looks up the running engine's list of steps and passes each death record to it.
 */
#include "packages/enemyai/deathsteps.h"

#include "engine/loop/engine.h"

namespace enemyai {

DeathSteps& DeathSteps::current() { return engine::Engine::require("enemy death steps").system<DeathSteps>(); }

void DeathSteps::run(const HitRecord& death) const { steps_.call(nullptr, death); }

}  // namespace enemyai
