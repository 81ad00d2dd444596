// What a ray or sphere cast reports about the closest thing it touched.
#pragma once
#include "engine/math/vec3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // need not be unit length
    Vec3 pointAt(float distance) const { return origin + direction.normalized() * distance; }
};

// The pointers stay valid until the end of the frame (destroyed objects are
// freed there); keep a Ref to hold on to the hit object longer.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's own or nearest ancestor's, if any
};

}  // namespace engine
