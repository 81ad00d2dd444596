// A path over the navigation mesh as the corner points a walker heads for in
// turn, from the start (snapped to the mesh) to the end.
#pragma once
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

enum class NavPathStatus {
    Complete,  // reaches the end point
    Partial,   // the end cannot be reached: ends at the closest reachable point
    Invalid    // no path (no mesh, or start or end off the mesh)
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;
};

}  // namespace engine
