// One loaded scene: it owns its scene objects and keeps every component in
// creation order, which is the order the loop calls them in.
#pragma once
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

    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    const std::vector<Component*>& components() const { return components_; }
    int liveObjectCount() const;

private:
    friend class SceneObject;
    friend class Engine;

    std::string name_;
    int buildIndex_;
    Engine* engine_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
};

}  // namespace engine
