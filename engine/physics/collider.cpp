/*
 * Ties a collider component to the physics world. Enabling registers it, disabling or destroying
 * takes it out, and edits in between only mark it for rebuild. All of this hangs on proxy_, which
 * is null while the collider is unregistered.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/objects/sceneobject.h"
#include "engine/physics/bulletmath.h"
#include "engine/physics/physicsworld.h"
#include "engine/physics/rigidbody.h"

namespace engine {

const FieldTable& Collider::publishedFields() {
    using C = Collider;
    static const FieldTable table = publish<C>({
        {"isTrigger", &C::isTrigger_},
        {"center", &C::center_},
    });
    return table;
}

Collider::~Collider() {
    if (proxy_) proxy_->world->remove(*this, true);
}

void Collider::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setCenter(Vec3 c) {
    if (center_ == c) return;
    center_ = c;
    shapeChanged();
}

void Collider::shapeChanged() {
    // Counted even while unregistered.
    ++shapeVersion_;
    if (proxy_) proxy_->world->markRebuild(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return getComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const {
    if (proxy_) {
        proxy_->world->sync();
        // Tested again because sync may have changed the registration.
        if (proxy_ && proxy_->object && proxy_->inWorld) {
            btVector3 lo, hi;
            proxy_->object->getCollisionShape()->getAabb(proxy_->object->getWorldTransform(), lo, hi);
            return {fromBt(lo), fromBt(hi)};
        }
    }
    // Without an object in the world the answer is a box of zero size at the collider's centre.
    Vec3 c = transform().transformPoint(center_);
    return {c, c};
}

void Collider::onEnable() { PhysicsWorld::current().add(*this); }

void Collider::onDisable() {
    // Leaves the world it joined, whichever is current now; a collider that was never registered
    // passes through.
    if (proxy_) proxy_->world->remove(*this, false);
}

void Collider::onDestroy() { onDisable(); }

}  // namespace engine
