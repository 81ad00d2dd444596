/*
 * Gives the scene's cameras the picture's proportions, so 1920 by 1080 sets about 1.78.
 */
#include "app/camerashape.h"

#include "engine/camera/camera.h"
#include "engine/objects/sceneobject.h"

namespace app {

void shapeCameras(engine::Scene& scene, int width, int height) {
    // A zero height would divide by zero; the old aspect stays.
    if (width <= 0 || height <= 0) return;
    for (engine::Camera* cam : scene.findObjectsOfType<engine::Camera>(true))
        cam->aspect = static_cast<float>(width) / static_cast<float>(height);
}

}  // namespace app
