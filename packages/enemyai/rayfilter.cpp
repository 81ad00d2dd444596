/*
 * Casts a ray for a character, choosing the physics query by whether there is a body to look past.
 */
#include "packages/enemyai/rayfilter.h"

#include "engine/objects/transform.h"
#include "engine/physics/physics.h"

namespace enemyai {

std::optional<engine::RaycastHit> RayFilter::firstHitOutside(engine::Vec3 origin, engine::Vec3 direction,
                                                             float maxDistance, engine::LayerMask mask,
                                                             const engine::Transform* ignored) {
    // raycastPast takes its transform by reference, so null must be handled before the dereference
    // below.
    if (!ignored) return engine::Physics::raycast(origin, direction, maxDistance, mask);
    return engine::Physics::raycastPast(origin, direction, maxDistance, mask, *ignored);
}

}  // namespace enemyai
