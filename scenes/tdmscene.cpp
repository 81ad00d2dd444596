#include "scenes/scenebuilders.h"
#include "scenes/scenecamera.h"

// The team deathmatch; the player rig and the match managers come later.
void buildTeamDeathmatchScene(engine::Scene& scene) { addMainCamera(scene); }
