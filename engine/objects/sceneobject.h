// A named node of a scene: tag, layer, active flag, one Transform and the
// components attached to it. Created through the Scene or a Template; freed
// by the loop at the end of the frame in which it was destroyed.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/transform.h"

namespace engine {

class Scene;
class Engine;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    const LifePtr& life() const { return life_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date as activity and parents change, so the per-frame passes
    // read a flag instead of walking the parent chain.
    bool activeInHierarchy() const { return activeInHierarchy_ && life_->alive; }
    void setActive(bool on);
    bool compareTag(const std::string& t) const { return tag == t; }

    bool isDestroyed() const { return !life_->alive; }
    // Moves the root of this object into every scene loaded from now on.
    void keepAcrossScenes();
    bool keptAcrossScenes() const { return kept_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->object().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->object().getComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Internal: called by Transform::setParent with the state before the move.
    void hierarchyActivityChanged(bool wasActiveInHierarchy);

private:
    friend class Engine;
    friend class Scene;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children()) ch->object().collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void propagateActivity(bool nowActive);
    // Works the flag out again from this object's own and its parent's, down the subtree.
    void refreshActivity();

    Scene* scene_;
    Transform transform_;
    LifePtr life_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool kept_ = false;
    bool pendingDestroy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool inc) const {
    return object_->getComponentInChildren<T>(inc);
}
template <class T>
T* Component::getComponentInParent() const {
    return object_->getComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::getComponents() const {
    return object_->getComponents<T>();
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool inc) const {
    return object_->getComponentsInChildren<T>(inc);
}

// Destroys an object (and its children) or a component. Takes effect for
// hooks and references at once; the memory goes at the end of the frame.
void destroy(SceneObject* obj, float delay = 0.0f);
void destroy(Component* c);

}  // namespace engine
