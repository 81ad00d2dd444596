/*
 * Fills the scene through the shared match builder, using its TeamDeathmatch yards.
 */
#include "scenes/matchscene.h"
#include "scenes/scenebuilders.h"

void buildTeamDeathmatchScene(engine::Scene& scene) { matchscene::build(scene, matchscene::Yards::TeamDeathmatch); }
