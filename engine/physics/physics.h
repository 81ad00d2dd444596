// Scene queries against the running game's physics world. Every query first
// brings the world up to date with objects added, moved, disabled or destroyed
// since the last one, skips triggers, and takes a layer mask (default: every
// layer but 2) and a maximum distance (default: unlimited).
#pragma once
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/physics/layermask.h"
#include "engine/physics/raycasthit.h"

namespace engine {

class Collider;
class Transform;

// Whether a query also meets trigger volumes (an explosion does; sight lines do not).
enum class TriggerQuery { Ignore, Collide };

struct Physics {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Closest hit along the ray. A collider that contains the origin is not hit.
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                             LayerMask mask = LayerMask::defaultLayers());
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                             LayerMask mask = LayerMask::defaultLayers());
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              LayerMask mask = LayerMask::defaultLayers());
    // The nearest of those hits that is not on `ignored` or under it (a ray
    // leaving a body through its own parts), without listing the rest.
    static std::optional<RaycastHit> raycastPast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 const Transform& ignored);

    // A sphere of `radius` swept from `origin` along `direction`; colliders
    // that already overlap the sphere at the origin are not hit. `distance`
    // is how far the sphere's centre travelled; `point` lies on the collider.
    static std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                float maxDistance = kInfinity,
                                                LayerMask mask = LayerMask::defaultLayers());

    // Every collider touching or inside the sphere, each once.
    static std::vector<Collider*> overlapSphere(Vec3 centre, float radius, LayerMask mask = LayerMask::defaultLayers(),
                                                TriggerQuery triggers = TriggerQuery::Ignore);
    static bool checkSphere(Vec3 centre, float radius, LayerMask mask = LayerMask::defaultLayers());

    static Vec3 gravity();
    static void setGravity(Vec3 g);
};

}  // namespace engine
