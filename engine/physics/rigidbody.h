// Makes the colliders on its object a simulated body: the physics world moves
// the object's transform after each fixed step. A kinematic body is moved by
// its transform (and pushes others) instead. Needs at least one collider on
// the same object; triggers on that object ride along with the body.
#pragma once
#include <memory>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/physics/forcemode.h"

namespace engine {

class PhysicsWorld;
struct BodyProxy;

class Rigidbody : public Component {
    FPS_COMPONENT(Rigidbody)
public:
    Rigidbody();
    static const FieldTable& publishedFields();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float m);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Direction given in the body's own axes.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // World axes; the magnitude is the strength.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: pushes the centre and turns the body.
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // A push away from `centre` of strength `power` at the centre falling off
    // linearly to nothing at `radius` (measured to the nearest point of the
    // body's colliders; radius 0 means no fall-off). `upwardsModifier` lowers
    // the apparent centre so bodies are also thrown upwards.
    void addExplosionForce(float power, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend struct BodyProxy;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    std::unique_ptr<BodyProxy> body_;
};

}  // namespace engine
