// What a Rigidbody keeps for the world: the collider that carries it, and the
// pushes and velocities given that the next fixed step (or the body, once it
// exists) takes up.
#pragma once
#include "engine/math/vec3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

struct BodyProxy {
    Rigidbody* owner = nullptr;
    PhysicsWorld* world = nullptr;     // set while registered
    ColliderProxy* carrier = nullptr;  // none until a solid collider on the object takes it

    // Continuous pushes for the next step, world axes.
    Vec3 force{};
    Vec3 torque{};
    // Velocities given before the body existed, handed over when it is made.
    Vec3 velocity{};
    Vec3 angularVelocity{};
};

}  // namespace engine
