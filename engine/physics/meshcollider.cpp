/*
 * Copies a shared triangle list, scaled, into a Bullet mesh shape that owns its copy. The shared
 * mesh is only read, so objects with different scales can use the same one.
 */
#include "engine/physics/meshcollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bulletmath.h"

namespace engine {

namespace {

// Bullet's mesh shape only points at its triangles; this one keeps them.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is built first and makes its tree from the triangles at once, so the mesh must be
    // complete before it is handed over.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

// No equality test here: giving the same mesh again still forces a rebuild.
void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 s) const {
    if (!mesh_ || mesh_->triangleCount() == 0) return nullptr;
    auto tris = std::make_unique<btTriangleMesh>();
    const auto& v = mesh_->vertices;
    const int count = static_cast<int>(v.size());
    for (int t = 0; t < mesh_->triangleCount(); ++t) {
        const size_t first = static_cast<size_t>(t) * 3;
        int a = mesh_->indices[first], b = mesh_->indices[first + 1], c = mesh_->indices[first + 2];
        // A bad index drops only its own triangle: with 4 vertices, index 4 is skipped.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        tris->addTriangle(toBt(scale(v[a], s)), toBt(scale(v[b], s)), toBt(scale(v[c], s)), false);
    }
    // Every triangle may have been dropped, which counts as having no mesh.
    if (tris->getNumTriangles() == 0) return nullptr;
    return std::make_unique<OwnedMeshShape>(std::move(tris));
}

}  // namespace engine
