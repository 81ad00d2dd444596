// World-space triangles of the static scenery, as the navigation bake reads them.
#pragma once
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

class Collider;
class Scene;

class NavGeometry {
public:
    // Every active solid collider with no rigid body and no character mover.
    static NavGeometry fromScene(const Scene& scene);

    void addCollider(const Collider& c);
    // Triangles with a NaN or endless corner are left out.
    void addTriangle(Vec3 a, Vec3 b, Vec3 c);

    // A box standing square to the world's axes, as the space it fills. The bake
    // reads triangles, which leave a box hollow: the floor under a solid block
    // would be a walkable room nobody can enter. These spaces are kept off the mesh.
    struct Solid {
        Vec3 min, max;
    };
    const std::vector<Solid>& solids() const { return solids_; }

    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& triangles() const { return triangles_; }  // three per triangle
    int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

private:
    // Closed convex pieces: each triangle is turned to face away from `inside`.
    void addOutward(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
    void addSolid(const Vec3 (&corner)[8]);
    void addRoundShape(Vec3 centre, Vec3 axis, float radius, float halfBody);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<Solid> solids_;
};

}  // namespace engine
