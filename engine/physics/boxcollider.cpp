/*
 * Turns a local size and the object's scale into a Bullet box; a changed size goes through
 * shapeChanged, so the shape is made anew and not edited in place.
 */
#include "engine/physics/boxcollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bulletmath.h"

namespace engine {

const FieldTable& BoxCollider::publishedFields() {
    using C = BoxCollider;
    static const FieldTable table = publish<C>({
        {Collider::publishedFields()},
        {"size", &C::size_},
    });
    return table;
}

void BoxCollider::setSize(Vec3 s) {
    if (size_ == s) return;
    size_ = s;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 lossyScale) const {
    Vec3 s = scale(size_, lossyScale);
    // Bullet wants half extents, and the absolute values keep a mirrored object's negative scale
    // from making them negative.
    Vec3 half{std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    float smallest = std::min({half.x, half.y, half.z});
    // A smallest half extent of 0.05 caps the margin at 0.025.
    box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
    return box;
}

}  // namespace engine
