/*
 * Builds the grenade match by choosing its yard for the shared match builder.
 */
#include "scenes/matchscene.h"
#include "scenes/scenebuilders.h"

void buildGrenadeMatchScene(engine::Scene& scene) { matchscene::build(scene, matchscene::Yards::GrenadeMatch); }
