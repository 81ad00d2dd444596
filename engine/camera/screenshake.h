// Shakes the view while enabled. The shake is an offset the renderer adds to
// the camera; it never moves the transform, so it cannot fight the look
// controllers. It follows game time and uses no random numbers, so turning it
// on does not change a replay.
#pragma once
#include "engine/camera/imageeffect.h"
#include "engine/math/vec3.h"

namespace engine {

class ScreenShake : public ImageEffect {
    FPS_COMPONENT(ScreenShake)
public:
    static const FieldTable& publishedFields();

    float amount = 0.05f;     // largest offset, in world units
    float frequency = 25.0f;  // shakes per second

    // Zero while off.
    Vec3 offset() const;
};

}  // namespace engine
