/*
 * Publishes the sphere's radius after the inherited collider fields and builds a Bullet sphere
 * from it for a given scale.
 */
#include "engine/physics/spherecollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

const FieldTable& SphereCollider::publishedFields() {
    using C = SphereCollider;
    static const FieldTable table = publish<C>({
        {Collider::publishedFields()},
        {"radius", &C::radius_},
    });
    return table;
}

void SphereCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 s) const {
    // Signs are dropped, so mirroring cannot make the radius negative: scale (1, -3, 2) with
    // radius 0.5 gives 1.5.
    float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::make_unique<btSphereShape>(std::fabs(radius_) * k);
}

}  // namespace engine
