#include "scenes/scenebuilders.h"
#include "scenes/scenecamera.h"

// The grenade match; the player rig and the match managers come later.
void buildGrenadeMatchScene(engine::Scene& scene) { addMainCamera(scene); }
