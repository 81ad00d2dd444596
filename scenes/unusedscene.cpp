#include "scenes/scenebuilders.h"
#include "scenes/scenecamera.h"

// Kept free: nothing loads this build index.
void buildUnusedScene(engine::Scene& scene) { addMainCamera(scene); }
