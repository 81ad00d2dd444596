// The sky a level shows. The scene keeps its name (`Scene::skybox`) and the
// scene's environment, which the renderer draws the sky, fog and light from,
// takes it too, so the sky a map chose is the one on screen.
#pragma once
#include <string>

#include "engine/objects/scene.h"

namespace scenesky {

void show(engine::Scene& scene, const std::string& sky);

}  // namespace scenesky
