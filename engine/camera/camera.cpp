/*
 * Numbers cameras as they are constructed, registers them under that number when they wake, and
 * finds them again by tag through the running engine. It also turns viewport points into
 * world-space rays.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include "engine/camera/cameraregistry.h"
#include "engine/loop/engine.h"
#include "engine/math/quat.h"

namespace engine {

namespace {
unsigned long long gCamerasMade = 0;
}

const FieldTable& Camera::publishedFields() {
    using C = Camera;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, fieldOfView),
        FPS_FIELD(C, nearClip),
        FPS_FIELD(C, farClip),
        FPS_FIELD(C, aspect),
        FPS_FIELD(C, depth),
    });
    return table;
}

// Taken at construction, so a camera that wakes late still keeps its place in the order.
Camera::Camera() : madeAt_(++gCamerasMade) {}

// A camera counts from its first active moment; until then no lookup would take it.
void Camera::awake() { object().scene().engine().system<CameraRegistry>().add(*this, madeAt_); }

Camera* Camera::main() { return withTag(kMainCameraTag); }
Camera* Camera::weapon() { return withTag(kWeaponCameraTag); }

Camera* Camera::withTag(const std::string& tag) {
    Engine* e = Engine::running();
    if (!e) return nullptr;
    CameraRegistry* cameras = e->findSystem<CameraRegistry>();
    return cameras ? cameras->withTag(tag) : nullptr;
}

ViewRay Camera::viewportPointToRay(Vec3 viewport) const {
    float halfHeight = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // Depth stays 1, so scaling by nearClip lands exactly on the near plane. At 60 degrees
    // halfHeight is about 0.577: the centre (0.5, 0.5) gives (0, 0, 1).
    Vec3 local{(viewport.x * 2.0f - 1.0f) * halfHeight * aspect, (viewport.y * 2.0f - 1.0f) * halfHeight, 1.0f};
    Vec3 dir = transform().transformDirection(local).normalized();
    // The ray starts where that direction crosses the near plane.
    Vec3 origin = transform().position() + transform().transformDirection(local * nearClip);
    return {origin, dir};
}

}  // namespace engine
