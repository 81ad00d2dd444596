// The shared instance of a service class: the one component of its kind that
// the other parts of the game ask for (a scene's gameplay manager, its match
// manager, the kill-feed hub, the level map...). One table per engine holds a
// weak reference per class, so an instance reads empty as soon as its object is
// destroyed, and a scene load clears nothing else: the components of the new
// scene claim their places again as they are made.
//
//   engine::Shared::set(this);        // the last one claimed wins
//   engine::Shared::setIfNone(this);  // the first live one keeps its place
//   if (auto* gm = engine::Shared::get<GameManager>()) ...
//
// `reader<T>()` publishes the instance as a read-only field ("GameManager.instance"
// prints the name of the object that holds it).
#pragma once
#include <typeindex>
#include <unordered_map>

#include "engine/loop/engine.h"
#include "engine/loop/enginesystem.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {

class SharedInstances : public EngineSystem {
public:
    explicit SharedInstances(Engine& /*engine*/) {}

    Component* get(std::type_index type) const {
        auto it = refs_.find(type);
        return it == refs_.end() ? nullptr : it->second.get();
    }
    void set(std::type_index type, Component* c) { refs_[type] = c; }

private:
    std::unordered_map<std::type_index, Ref<Component>> refs_;
};

namespace Shared {

// The live shared instance of T, or null (none claimed, its object gone, or no
// running engine).
template <class T>
T* get() {
    Engine* e = Engine::running();
    SharedInstances* table = e ? e->findSystem<SharedInstances>() : nullptr;
    return table ? static_cast<T*>(table->get(typeid(T))) : nullptr;
}

// Claimed in the running engine: a constructor may claim, before its
// component is attached to an object.
template <class T>
void set(T* c) {
    Engine::require("the shared instance of a component").system<SharedInstances>().set(typeid(T), c);
}

// Claims the place only when no live instance holds it; true when `c` holds it.
template <class T>
bool setIfNone(T* c) {
    if (T* held = get<T>()) return held == c;
    set<T>(c);
    return true;
}

template <class T>
bool is(const T* c) {
    return c && get<T>() == c;
}

template <class T>
auto reader() {
    return [] { return Ref<T>(get<T>()); };
}

}  // namespace Shared

}  // namespace engine
