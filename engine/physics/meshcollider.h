// Static triangle geometry (level pieces). On an object with a moving rigid
// body it acts as kinematic: triangle meshes do not collide as dynamic bodies.
#pragma once
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/trianglemesh.h"

namespace engine {

class MeshCollider : public Collider {
    FPS_COMPONENT(MeshCollider)
public:
    MeshCollider();
    ~MeshCollider() override;

    // Shared so many copies of one level piece keep one triangle list.
    void setMesh(std::shared_ptr<const TriangleMesh> mesh);
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 lossyScale) const override;

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
