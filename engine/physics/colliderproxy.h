// The physics world's record of one registered collider: its Bullet shape and
// collision object (a rigid body when the collider carries its object's
// Rigidbody) and what the world last copied from the scene.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct ColliderProxy {
    PhysicsWorld* world = nullptr;
    Collider* owner = nullptr;
    LifePtr life;           // the collider's: false from the moment it or its object is destroyed
    std::uint64_t id = 0;   // registration order, for a repeatable trigger order
    std::size_t index = 0;  // place in the world's list

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> offsetShape;  // a carried body's shape moved to `center`
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* carries = nullptr;  // the body this collider gives its shape to

    std::uint64_t stamp = 0;  // transform stamp last copied
    std::uint64_t shapeVersion = 0;
    Vec3 scale{1, 1, 1};
    bool inWorld = false;
    bool needsRebuild = true;
    bool trigger = false;
    bool mover = false;
    bool moves = false;  // has a body or a character mover on it or above it
    // The walker this collider is a part of other than its capsule (a body
    // part, a hit box): while that walker walks, the walkers' own sweeps meet
    // its capsule instead. A body whose walker stopped (a dead one) still blocks.
    const Component* walker = nullptr;
    LifePtr walkerLife;
    bool partOfWalkingWalker() const { return walker && walkerLife->alive && walker->enabled(); }

    bool alive() const { return life->alive; }
    btRigidBody* rigid() const { return carries ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

inline ColliderProxy* proxyOf(const btCollisionObject* o) {
    return o ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
