// A view into the scene. The game changes its vertical field of view; the
// renderer draws every enabled camera in depth order. The main camera and the
// weapon camera (which draws the gun over the world) are found by tag.
#pragma once
#include "engine/camera/viewray.h"
#include "engine/math/vec3.h"
#include "engine/objects/component.h"

namespace engine {

class Camera : public Component {
    FPS_COMPONENT(Camera)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr const char* kWeaponCameraTag = "WeaponCamera";

    Camera();

    static const FieldTable& publishedFields();

    void awake() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 16.0f / 9.0f;  // width / height; the window sets it
    float depth = 0.0f;           // higher draws later (on top)

    // The first active, enabled camera with that tag in the running scene, or null.
    static Camera* main();
    static Camera* weapon();
    static Camera* withTag(const std::string& tag);

    // The ray through a viewport point ((0,0) lower left, (1,1) upper right),
    // starting on the near plane.
    ViewRay viewportPointToRay(Vec3 viewport) const;

private:
    unsigned long long madeAt_;
};

}  // namespace engine
