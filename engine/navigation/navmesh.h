// Queries on the running game's navigation mesh. The mesh is baked from the
// static solid colliders (no rigid body, not a trigger, not a character
// mover) of each scene when it loads; `bake` rebuilds it on demand.
#pragma once
#include <optional>

#include "engine/math/vec3.h"
#include "engine/navigation/navpath.h"
#include "engine/navigation/navsettings.h"

namespace engine {

struct NavMesh {
    // The walkable point nearest to `point`, if one lies within `maxDistance`.
    static std::optional<Vec3> samplePosition(Vec3 point, float maxDistance);
    // Start and end are first snapped to the mesh (within a few units).
    static NavPath calculatePath(Vec3 from, Vec3 to);

    // Settings take effect at the next bake.
    static NavSettings settings();
    static void setSettings(const NavSettings& s);
    // Rebuilds from the active scene's static colliders; false when nothing walkable came out.
    static bool bake();
    static bool hasMesh();
};

}  // namespace engine
