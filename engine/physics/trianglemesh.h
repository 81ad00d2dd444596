// Triangles for a mesh collider. A triangle (a, b, c) faces the side of
// cross(b - a, c - a): clockwise seen from the front. Rays hit front faces only.
#pragma once
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace engine
