/*
 * Gives game code a rigid body whose state lives both in the component's fields and, while a live
 * carrier collider exists, in a Bullet body. Setters store the value first, then either change the
 * live body or ask the world for a rebuild; the velocity getters prefer the live body and fall
 * back on the stored value. Continuous forces and torques pile up in the BodyProxy, while impulses
 * and velocity changes act at once. Enabling registers with the PhysicsWorld, and disabling or
 * destruction takes the body out.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/objects/sceneobject.h"
#include "engine/physics/bodyproxy.h"
#include "engine/physics/bulletmath.h"
#include "engine/physics/physicstuning.h"
#include "engine/physics/physicsworld.h"

namespace engine {

namespace {

// Null without a live carrier, so each caller needs an answer for having no Bullet body.
btRigidBody* liveBody(const BodyProxy& b) { return b.carrier && b.carrier->alive() ? b.carrier->rigid() : nullptr; }

// Takes null too, so the result of liveBody can be passed straight in.
bool simulated(const btRigidBody* rb) { return rb && !rb->isStaticOrKinematicObject(); }

}  // namespace

const FieldTable& Rigidbody::publishedFields() {
    using C = Rigidbody;
    static const FieldTable table = publish<C>({
        {"mass", &C::mass_},
        {"useGravity", &C::useGravity_},
        {"isKinematic", &C::isKinematic_},
        {"drag", &C::drag_},
        {"angularDrag", &C::angularDrag_},
    });
    return table;
}

Rigidbody::Rigidbody() : body_(std::make_unique<BodyProxy>()) { body_->owner = this; }

Rigidbody::~Rigidbody() {
    // Asks the proxy's own world, since PhysicsWorld::current() could make a new one during
    // teardown.
    if (body_->world) body_->world->remove(*this, true);
}

void Rigidbody::onEnable() { PhysicsWorld::current().add(*this); }

void Rigidbody::onDisable() {
    if (body_->world) body_->world->remove(*this, false);
}

// Takes the same route as disabling, so this removal is not silent, unlike the destructor's.
void Rigidbody::onDestroy() { onDisable(); }

void Rigidbody::setMass(float m) {
    mass_ = m;
    if (btRigidBody* rb = liveBody(*body_); simulated(rb)) {
        // Bullet treats zero mass as static; the floor keeps the body dynamic, while mass_ keeps
        // the value as given.
        float mass = std::max(m, kMinimumMass);
        btVector3 inertia(0, 0, 0);
        rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb->setMassProps(mass, inertia);
        // The world-space tensor is cached and would otherwise still hold the old inertia.
        rb->updateInertiaTensor();
    }
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (body_->world) body_->world->markRebuild(*this);
}

void Rigidbody::setKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (body_->world) body_->world->markRebuild(*this);
}

void Rigidbody::setDrag(float d) {
    drag_ = d;
    if (body_->world) body_->world->markRebuild(*this);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d;
    if (body_->world) body_->world->markRebuild(*this);
}

Vec3 Rigidbody::velocity() const {
    btRigidBody* rb = liveBody(*body_);
    return rb ? fromBt(rb->getLinearVelocity()) : body_->velocity;
}

void Rigidbody::setVelocity(Vec3 v) {
    // Stored even without a body, so velocity() can return it meanwhile.
    body_->velocity = v;
    if (btRigidBody* rb = liveBody(*body_); simulated(rb)) {
        rb->setLinearVelocity(toBt(v));
        // A sleeping body would not move with its new velocity until something woke it.
        rb->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    btRigidBody* rb = liveBody(*body_);
    return rb ? fromBt(rb->getAngularVelocity()) : body_->angularVelocity;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    body_->angularVelocity = w;
    if (btRigidBody* rb = liveBody(*body_); simulated(rb)) {
        rb->setAngularVelocity(toBt(w));
        rb->activate(true);
    }
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

Vec3 Rigidbody::worldCenterOfMass() const {
    btRigidBody* rb = liveBody(*body_);
    return rb ? fromBt(rb->getCenterOfMassPosition()) : transform().position();
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic_) return;
    // The floor also keeps the Impulse division finite. With mass 2, an Impulse of 10 changes
    // velocity by 5, and an Acceleration of 3 adds a force of 6.
    float m = std::max(mass_, kMinimumMass);
    switch (mode) {
        case ForceMode::Force: body_->force += force; return;
        case ForceMode::Acceleration: body_->force += force * m; return;
        case ForceMode::Impulse: force = force / m; break;
        case ForceMode::VelocityChange: break;
    }
    // A change of velocity happens now, body or not.
    setVelocity(velocity() + force);
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) { addForce(rotation() * force, mode); }

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* rb = liveBody(*body_);
    switch (mode) {
        case ForceMode::Force: body_->torque += torque; return;
        case ForceMode::Acceleration: {
            // Angular acceleration times the inertia gives the torque to apply.
            if (!simulated(rb)) return;
            // Bullet keeps the inverse tensor, so it is inverted back here.
            body_->torque += fromBt(rb->getInvInertiaTensorWorld().inverse() * toBt(torque));
            return;
        }
        case ForceMode::Impulse:
            // Without a simulated body there is no inertia to turn the impulse into spin, so it is
            // dropped.
            if (!simulated(rb)) return;
            rb->applyTorqueImpulse(toBt(torque));
            rb->activate(true);
            return;
        case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + torque); return;
    }
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    Vec3 arm = position - worldCenterOfMass();
    addForce(force, mode);
    addTorque(cross(arm, force), mode == ForceMode::Acceleration ? ForceMode::Force : mode);
}

void Rigidbody::addExplosionForce(float power, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    if (isKinematic_ || !isActiveAndEnabled()) return;
    float strength = power;
    // A radius of zero or less means full power at any distance.
    if (radius > 0) {
        std::optional<float> d = PhysicsWorld::current().distanceToBody(*this, centre, radius);
        if (!d) return;
        // Falls off linearly to the collider's nearest point, not its centre: power 100, radius 10
        // and distance 4 give 60.
        strength = power * (1.0f - std::min(*d / radius, 1.0f));
    }
    // Negative power ends here too, so an explosion never pulls inwards.
    if (strength <= 0) return;
    // A lowered centre throws bodies upwards as well as away.
    Vec3 from = centre - Vec3::up() * upwardsModifier;
    Vec3 dir = (worldCenterOfMass() - from).normalized();
    // With the centre of mass right on the blast point there is no direction to take, so the push
    // goes up.
    if (dir == Vec3{}) dir = Vec3::up();
    addForce(dir * strength, mode);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* rb = liveBody(*body_);
    return simulated(rb) && !rb->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* rb = liveBody(*body_)) rb->activate(true);
}

void Rigidbody::sleep() {
    if (btRigidBody* rb = liveBody(*body_); simulated(rb)) {
        // Cleared first, so the body does not resume its old motion when woken.
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        // Bullet ignores this request for a body whose deactivation is disabled.
        rb->setActivationState(ISLAND_SLEEPING);
    }
}

}  // namespace engine
