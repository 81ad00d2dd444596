// Rays cast by a character see past its own body: its eyes sit inside its
// head and its shots leave through its own parts.
#pragma once
#include <optional>

#include "engine/physics/layermask.h"
#include "engine/physics/raycasthit.h"

namespace engine {
class Transform;
}

namespace enemyai {

struct RayFilter {
    // The nearest hit along the ray outside `ignored` and its children (none ignored when null).
    static std::optional<engine::RaycastHit> firstHitOutside(engine::Vec3 origin, engine::Vec3 direction,
                                                             float maxDistance, engine::LayerMask mask,
                                                             const engine::Transform* ignored);
};

}  // namespace enemyai
