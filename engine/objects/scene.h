// One loaded scene: it owns its scene objects and keeps every component in
// creation order, which is the order the loop calls them in.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"

namespace engine {

class Engine;

class Scene {
public:
    // Only the engine makes scenes: each belongs to the engine that loaded it.
    Scene(std::string name, int buildIndex, Engine& engine)
        : name_(std::move(name)), buildIndex_(buildIndex), engine_(&engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // The engine this scene runs in. Engine internals reach it this way rather
    // than through Engine::running(), so a second engine (tests) never gets
    // another engine's objects.
    Engine& engine() const { return *engine_; }

    // The sky material the scene shows, by name; empty: the renderer's default.
    std::string skybox;

    SceneObject* createObject(const std::string& name, Transform* parent = nullptr);

    // Active objects only, as the lookups of the game expect.
    SceneObject* find(const std::string& nameOrPath) const;
    SceneObject* findWithTag(const std::string& tag) const;
    std::vector<SceneObject*> findObjectsWithTag(const std::string& tag) const;

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c->alive() && (includeInactive || c->object().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c->alive() && (includeInactive || c->object().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // First live component with this published type name (active or not).
    Component* findComponentByType(const std::string& typeName) const;

    // The transforms written since the last look (each listed once, by its
    // own write), so a reader of poses (the physics world) looks only at what
    // moved: `each` gets each of them that is not destroyed, and looks under
    // it by itself; then the list starts again.
    template <class F>
    void takeWritten(F&& each) {
        std::vector<Transform*> written;
        written.swap(written_);
        round_ = nextRound();
        for (Transform* t : written)
            if (!t->object().isDestroyed()) each(*t);
    }
    // For a reader that looks at everything anyway.
    void forgetWritten() {
        written_.clear();
        round_ = nextRound();
    }
    void noteWritten(Transform& t) {
        if (t.listedIn_ == round_) return;
        t.listedIn_ = round_;
        written_.push_back(&t);
    }

    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    const std::vector<Component*>& components() const { return components_; }
    int liveObjectCount() const;

private:
    friend class SceneObject;
    friend class Engine;

    // Unique across every scene, so a transform kept into a new scene is not taken as listed there.
    static std::uint64_t nextRound();

    std::string name_;
    int buildIndex_;
    Engine* engine_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    // For each per-frame pass (fixed step, update, late update), the
    // components in creation order less those whose class has no such hook.
    std::vector<Component*> passes_[3];
    std::vector<Transform*> written_;
    std::uint64_t round_ = nextRound();
};

}  // namespace engine
