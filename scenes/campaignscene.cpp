#include "scenes/scenebuilders.h"
#include "scenes/scenecamera.h"

// The campaign level; the player rig and the campaign managers come later.
void buildCampaignScene(engine::Scene& scene) { addMainCamera(scene); }
