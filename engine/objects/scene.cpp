/*
 * Holds a scene's objects and answers lookups by walking its lists from the front, so the first
 * match wins. The object list owns its entries, while the component list and the passes hold bare
 * pointers. Destroyed objects can still be listed, so each lookup tests for them.
 */
#include "engine/objects/scene.h"

#include "engine/loop/engine.h"

namespace engine {

std::uint64_t Scene::nextRound() {
    static std::uint64_t rounds = 0;
    return ++rounds;
}

// The bare component pointers are dropped before the objects that own those components are freed.
Scene::~Scene() {
    components_.clear();
    for (auto& pass : passes_) pass.clear();
    objects_.clear();
}

SceneObject* Scene::createObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject* o = objects_.back().get();
    // Passing false keeps the fresh local pose, so the object starts at its parent's origin.
    if (parent) o->transform().setParent(parent, false);
    return o;
}

SceneObject* Scene::find(const std::string& nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string first = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->isDestroyed() || o->name != first || !o->activeInHierarchy()) continue;
        if (slash == std::string::npos) return o.get();
        if (o->transform().parent()) continue;  // a path starts at a root
        // A miss here does not end the search: another root with the same first name is tried
        // next.
        if (Transform* t = o->transform().find(nameOrPath.substr(slash + 1)))
            if (t->object().activeInHierarchy()) return &t->object();
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->isDestroyed() && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->isDestroyed() && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

Component* Scene::findComponentByType(const std::string& typeName) const {
    for (Component* c : components_)
        if (c->alive() && typeName == c->typeName()) return c;
    return nullptr;
}

int Scene::liveObjectCount() const {
    int n = 0;
    for (const auto& o : objects_) n += o->isDestroyed() ? 0 : 1;
    return n;
}

}  // namespace engine
