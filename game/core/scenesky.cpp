/*
 * Writes one sky name to the scene and to the environments found at the call.
 */
#include "game/core/scenesky.h"

#include "engine/visual/environment.h"

namespace scenesky {

void show(engine::Scene& scene, const std::string& sky) {
    scene.skybox = sky;
    for (engine::Environment* e : scene.findObjectsOfType<engine::Environment>(true)) e->sky = sky;
}

}  // namespace scenesky
