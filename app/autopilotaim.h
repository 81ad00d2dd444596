// Turning the view onto a point with the look axes, as a thumb on the look
// area does: never faster than the player's turn rate, easing in as the aim
// closes, allowing for the view's own easing behind the look input, and
// landing a little off the point by the player's aim error.
#pragma once
#include "engine/math/vec3.h"
#include "engine/rand/rand.h"

namespace app {

struct LookAxes {
    float x = 0, y = 0;
    float offDegrees = 0;  // how far the view is from the aimed point now
};

class AutopilotAim {
public:
    // Degrees of view turn per unit of look axis per frame: the look sensitivity the
    // player set (the pause panel's slider).
    void setSensitivity(float x, float y);
    // A fresh aim at a new target lands up to `errorDegrees` off.
    void newAim(engine::RandomSource& random, float errorDegrees);
    LookAxes toward(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 point, double dt, float degreesPerSecond);
    // Let go of the look area: the view settles where it is.
    void rest();

private:
    float sensX_ = 6, sensY_ = 6;
    float offYaw_ = 0, offPitch_ = 0;
    // Look input given that the view has not caught up with yet.
    float leadYaw_ = 0, leadPitch_ = 0;
};

// Yaw (degrees, clockwise from +z seen from above) and pitch (degrees, up) of a direction.
float yawOf(engine::Vec3 direction);
float pitchOf(engine::Vec3 direction);
// The shortest turn from `from` to `to`, -180 to 180 degrees.
float turnBetween(float from, float to);

}  // namespace app
