// The game's view rays follow the picture's shape: every camera's aspect is set to
// width / height before a drawn frame runs (the window, the page and the pictures alike).
#pragma once
#include "engine/objects/scene.h"

namespace app {

void shapeCameras(engine::Scene& scene, int width, int height);

}  // namespace app
