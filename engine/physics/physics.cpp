/*
 * Static front for scene queries and gravity that keeps no state of its own. Each call ends at
 * whichever PhysicsWorld is current at that moment, so results and gravity belong to that world
 * and callers need not hold a pointer to it.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physicsworld.h"

namespace engine {

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    return PhysicsWorld::current().raycast(origin, direction, maxDistance, mask);
}

// Unpacks the ray and goes through the overload above, so both give the same hit.
std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    return raycast(ray.origin, ray.direction, maxDistance, mask);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    return PhysicsWorld::current().raycastAll(origin, direction, maxDistance, mask);
}

std::optional<RaycastHit> Physics::raycastPast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                               const Transform& ignored) {
    return PhysicsWorld::current().raycastPast(origin, direction, maxDistance, mask, ignored);
}

std::optional<RaycastHit> Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              LayerMask mask) {
    return PhysicsWorld::current().sphereCast(origin, radius, direction, maxDistance, mask);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 centre, float radius, LayerMask mask, TriggerQuery triggers) {
    // The world takes a plain flag: true lets trigger volumes into the list.
    return PhysicsWorld::current().overlapSphere(centre, radius, mask, triggers == TriggerQuery::Collide);
}

bool Physics::checkSphere(Vec3 centre, float radius, LayerMask mask) {
    // Leaves the trigger choice at its default, Ignore, so a sphere that touches only triggers
    // gives false. The full list is gathered first, so this costs as much as overlapSphere.
    return !overlapSphere(centre, radius, mask).empty();
}

Vec3 Physics::gravity() { return PhysicsWorld::current().gravity(); }

void Physics::setGravity(Vec3 g) { PhysicsWorld::current().setGravity(g); }

}  // namespace engine
