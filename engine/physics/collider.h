// Base of every collision shape attached to a scene object. The shape sits at
// `center` in the object's local space and follows the object's transform
// (scale included), its active state and this component's enabled state.
// Layer and tag are the object's. A trigger reports contacts through the
// onTriggerEnter/Stay/Exit hooks instead of blocking; queries skip triggers.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/vec3.h"
#include "engine/objects/component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderProxy;

struct Bounds {
    Vec3 min;
    Vec3 max;
    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Collider : public Component {
public:
    static const FieldTable& publishedFields();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);

    // The body that moves this collider: this object's or the nearest ancestor's.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as the physics world last saw it.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    Collider* asCollider() final { return this; }

protected:
    // Subclasses call this when a size changes, so the shape is rebuilt
    // before the next step or query.
    void shapeChanged();
    // The shape in the object's local frame around `center`, at this scale.
    virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 lossyScale) const = 0;
    // The character mover keeps its own capsule out of the body/trigger bookkeeping.
    virtual bool isCharacterMover() const { return false; }

private:
    friend class PhysicsWorld;
    friend struct ColliderProxy;

    bool isTrigger_ = false;
    Vec3 center_{};
    std::uint64_t shapeVersion_ = 1;
    ColliderProxy* proxy_ = nullptr;  // owned by the world while registered
};

}  // namespace engine
