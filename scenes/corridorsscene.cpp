#include "scenes/scenebuilders.h"
#include "scenes/scenecamera.h"

// The scene the in-match loadout restarts into; its content comes later.
void buildCorridorsScene(engine::Scene& scene) { addMainCamera(scene); }
