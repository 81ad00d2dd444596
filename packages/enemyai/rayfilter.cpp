/*
 * Casts a ray that passes through the ignored transform's hierarchy, using the plain single
 * raycast when there is nothing to ignore.
 */
#include "packages/enemyai/rayfilter.h"

#include "engine/objects/transform.h"
#include "engine/physics/physics.h"

namespace enemyai {

std::optional<engine::RaycastHit> RayFilter::firstHitOutside(engine::Vec3 origin, engine::Vec3 direction,
                                                             float maxDistance, engine::LayerMask mask,
                                                             const engine::Transform* ignored) {
    if (!ignored) return engine::Physics::raycast(origin, direction, maxDistance, mask);
    // Returning the first match as the nearest relies on raycastAll listing hits by rising
    // distance. A hit without a transform counts as outside.
    for (const engine::RaycastHit& hit : engine::Physics::raycastAll(origin, direction, maxDistance, mask))
        if (!hit.transform || !hit.transform->isChildOf(ignored)) return hit;
    return std::nullopt;
}

}  // namespace enemyai
