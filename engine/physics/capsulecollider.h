// A capsule along one local axis; `height` is the full length, caps included.
#pragma once
#include "engine/physics/collider.h"

namespace engine {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
    FPS_COMPONENT(CapsuleCollider)
public:
    static const FieldTable& publishedFields();

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    CapsuleAxis direction() const { return direction_; }
    void setDirection(CapsuleAxis a);

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 lossyScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleAxis direction_ = CapsuleAxis::Y;
};

}  // namespace engine
