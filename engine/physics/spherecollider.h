// A sphere in the object's local space; scaled by the largest scale axis.
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
    FPS_COMPONENT(SphereCollider)
public:
    static const FieldTable& publishedFields();

    float radius() const { return radius_; }
    void setRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 lossyScale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
