// The capsule that carries a walking character. It is kinematic: `move`
// sweeps it through the solid colliders, sliding along walls and floors,
// climbing steps up to `stepHeight` and walking slopes up to `slopeLimit`
// degrees. Rigid bodies do not push it. Its capsule is a collider: it is hit
// by queries and it touches triggers like any other.
#pragma once
#include "engine/physics/collider.h"

namespace engine {

enum CollisionFlags : unsigned { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterMover : public Collider {
    FPS_COMPONENT(CharacterMover)
public:
    static const FieldTable& publishedFields();

    // Moves by `delta` (world units) at once; returns what the capsule touched.
    // Does nothing while the component or its object is disabled.
    unsigned move(Vec3 delta);

    // Touched walkable ground during the last move.
    bool isGrounded() const { return grounded_; }
    // Distance actually moved by the last move divided by that frame's time.
    Vec3 velocity() const { return velocity_; }
    unsigned collisionFlags() const { return flags_; }

    float height() const { return height_; }
    void setHeight(float h);
    float radius() const { return radius_; }
    void setRadius(float r);
    float stepHeight() const { return stepHeight_; }
    void setStepHeight(float h) { stepHeight_ = h; }
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    // Gap kept between the capsule and what it touches.
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float w) { skinWidth_ = w; }

protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 lossyScale) const override;
    bool isCharacterMover() const override { return true; }

private:
    float height_ = 2.0f;
    float radius_ = 0.5f;
    float stepHeight_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.02f;
    bool grounded_ = false;
    Vec3 velocity_{};
    unsigned flags_ = kCollidedNone;
};

}  // namespace engine
