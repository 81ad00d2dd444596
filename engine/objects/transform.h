// Position, rotation and scale of one scene object, local to its parent, with
// the world values derived through the parent chain. Owned by its SceneObject.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/quat.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    // The product of the scales up the chain: exact unless a rotated child sits
    // under a non-uniform scale (then no single scale describes it).
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    void setForward(Vec3 f) { setRotation(Quat::lookRotation(f)); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as when an object is dragged under another.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform* ancestor) const;
    int siblingIndex() const;
    // Moves this transform to the front of its parent's children (drawn first,
    // listed first); a root stays as it is.
    void setAsFirstSibling();

    // Rises whenever this transform or one of its ancestors changes: colliders
    // and other mirrors compare it to know when to refresh.
    std::uint64_t worldStamp() const;
    // The newest stamp any transform has taken: unchanged means nothing moved.
    static std::uint64_t latestStamp();
    // Rises whenever any transform is put under another or taken out from
    // under one: unchanged means every tree still holds what it held.
    static std::uint64_t hierarchyStamp();

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    void touch();
    void detachFromParent();

    SceneObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t stamp_ = 0;
    std::uint64_t listedIn_ = 0;  // the scene's round of written transforms this one is in
};

}  // namespace engine
