/*
 * Stores each pose relative to the parent and works out world values by recursing up the chain, so
 * moving a parent writes nothing to its children. World setters convert into the parent's space
 * first. Pose writes end in touch(), which takes a new stamp and lists the transform with its
 * scene. Links between parent and child are bare pointers kept in step by setParent and
 * detachFromParent, which also raise a separate hierarchy counter.
 */
#include "engine/objects/transform.h"

#include <algorithm>

#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"

namespace engine {

namespace {
// Shared by the transforms of every scene, so stamps can be compared with one another.
std::uint64_t gStampCounter = 0;
std::uint64_t gHierarchyCounter = 0;
}  // namespace

// Only the written transform is stamped and listed; descendants notice through worldStamp(), or
// through a reader that looks under the listed one.
void Transform::touch() {
    stamp_ = ++gStampCounter;
    owner_->scene().noteWritten(*this);
}

std::uint64_t Transform::latestStamp() { return gStampCounter; }

std::uint64_t Transform::hierarchyStamp() { return gHierarchyCounter; }

// Takes the newest stamp on the chain: a child stamped 4 under a parent stamped 9 gives 9, and the
// next write to either gives a higher value.
std::uint64_t Transform::worldStamp() const {
    std::uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
    return s;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touch();
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(Quat q) {
    // Taking the parent's rotation off the left undoes the product in rotation().
    localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
    touch();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::lossyScale() const { return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_; }

// Points go through each level of the chain in turn (scale, rotate, move), as
// the full matrices would. Using the lossy scale instead put children of a
// rotated child of a non-uniformly scaled parent in the wrong place.
Vec3 Transform::transformPoint(Vec3 local) const {
    // With scale 2, no rotation and position x = 5, a local x of 1 becomes 1 * 2 + 5 = 7.
    Vec3 p = localPosition_ + localRotation_ * scale(localScale_, local);
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint from the root downwards, each level in reverse order: x = 7 from a
// position of 5 and a scale of 2 gives (7 - 5) / 2 = 1. An axis with zero scale yields 0 instead
// of dividing by zero.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 p = localRotation_.inverse() * (inParent - localPosition_);
    auto safe = [](float v, float d) { return d != 0.0f ? v / d : 0.0f; };
    return {safe(p.x, localScale_.x), safe(p.y, localScale_.y), safe(p.z, localScale_.z)};
}

void Transform::translate(Vec3 delta, Space space) {
    // Self turns the delta by the world rotation but does not scale it, so its length is in world
    // units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 e, Space space) {
    Quat q = Quat::euler(e);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    // The offset from the point is turned, then the object itself by the same amount, so it keeps
    // the same side towards the point.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, up));
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    ++gHierarchyCounter;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(this)) return;  // would make a loop
    // Activity and world pose must be read while the old parent is still linked, as all of them
    // depend on the chain.
    bool wasActive = owner_->activeInHierarchy();
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    ++gHierarchyCounter;
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        if (parent) {
            Vec3 ps = parent->lossyScale();
            // World scale 6 under a parent scale of 2 gives a local 3; an axis where the parent's
            // scale is zero keeps the world value.
            auto safe = [](float v, float d) { return d != 0.0f ? v / d : v; };
            localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
        } else {
            localScale_ = ws;
        }
    }
    // Needed even when the local pose is kept, because a new parent changes the world pose; the
    // fresh stamp also keeps worldStamp() rising when the new chain has older stamps.
    touch();
    owner_->hierarchyActivityChanged(wasActive);
}

Transform* Transform::child(int i) const {
    return (i >= 0 && i < childCount()) ? children_[static_cast<size_t>(i)] : nullptr;
}

// Each level takes the first living child of that name and does not go back: for "a/b" with two
// children "a", only the first is searched for "b". Inactive children match too, and an empty path
// gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (!c->object().isDestroyed() && c->object().name == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// A root reports 0, whatever its place in the scene.
int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // Moves one entry and keeps the order of the rest: C in [A, B, C] gives [C, A, B].
    if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
}

}  // namespace engine
