// An axis-aligned box in the object's local space.
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
    FPS_COMPONENT(BoxCollider)
public:
    static const FieldTable& publishedFields();

    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 lossyScale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
