/*
 * Creates an object tagged as the main camera, gives it a Camera component and returns it to the
 * caller.
 */
#include "scenes/scenecamera.h"

#include "engine/camera/camera.h"

engine::SceneObject* addMainCamera(engine::Scene& scene) {
    engine::SceneObject* cam = scene.createObject("Main Camera");
    cam->tag = engine::Camera::kMainCameraTag;
    cam->addComponent<engine::Camera>();
    return cam;
}
