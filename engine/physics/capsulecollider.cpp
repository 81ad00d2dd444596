/*
 * Turns radius, height and axis into one of Bullet's three capsule shapes, scaled with the object.
 * Each setter ignores an equal value and otherwise asks for a rebuild through shapeChanged.
 */
#include "engine/physics/capsulecollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

const FieldTable& CapsuleCollider::publishedFields() {
    using C = CapsuleCollider;
    static const FieldTable table = publish<C>({
        {Collider::publishedFields()},
        {"radius", &C::radius_},
        {"height", &C::height_},
    });
    return table;
}

void CapsuleCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (height_ == h) return;
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleAxis a) {
    if (direction_ == a) return;
    direction_ = a;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 s) const {
    float sx = std::fabs(s.x), sy = std::fabs(s.y), sz = std::fabs(s.z);
    float along = direction_ == CapsuleAxis::X ? sx : direction_ == CapsuleAxis::Y ? sy : sz;
    // A capsule stays round, so uneven scale across the axis takes the larger factor.
    float across = direction_ == CapsuleAxis::X   ? std::max(sy, sz)
                   : direction_ == CapsuleAxis::Y ? std::max(sx, sz)
                                                  : std::max(sx, sy);
    float r = std::fabs(radius_) * across;
    // Bullet's height leaves out the caps. Radius 0.5 and height 2 at scale 1 give a body of 1;
    // doubling the scale across gives radius 1 and body 0, a sphere.
    float body = std::max(0.0f, std::fabs(height_) * along - 2.0f * r);
    switch (direction_) {
        case CapsuleAxis::X: return std::make_unique<btCapsuleShapeX>(r, body);
        case CapsuleAxis::Z: return std::make_unique<btCapsuleShapeZ>(r, body);
        // Bullet's plain capsule already lies along Y.
        case CapsuleAxis::Y: break;
    }
    return std::make_unique<btCapsuleShape>(r, body);
}

}  // namespace engine
