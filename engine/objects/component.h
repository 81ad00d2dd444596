// Base of every behaviour attached to a scene object. The loop calls the hooks
// in this order: awake (on creation, if the object is active) -> onEnable ->
// start (once, before the first update) -> fixedUpdate / trigger hooks per
// fixed step -> update -> lateUpdate per frame -> onDisable / onDestroy.
// A component of an inactive object gets no hooks.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/componenttypes.h"
#include "engine/objects/ref.h"
#include "engine/reflection/fields.h"
#include "engine/reflection/referencefields.h"
#include "engine/sequences/sequence.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class Engine;

// Gives a component class its published type name (used by --set, --print,
// input-script calls and content files) and lists it among the known types.
#define FPS_COMPONENT(Name)                                              \
public:                                                                  \
    static constexpr const char* kTypeName = #Name;                      \
    const char* typeName() const override { return kTypeName; }          \
                                                                         \
private:                                                                 \
    static inline const bool kTypeListed_ = ::engine::ComponentTypes::add(#Name);

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual const char* typeName() const = 0;

    // Other components of the same template exist when awake runs.
    virtual void awake() {}
    virtual void onEnable() {}
    // Every component created with this one has woken; runs before the first update.
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(const std::string& t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // False from the moment the component or its object is destroyed.
    bool alive() const { return life_->alive; }
    const LifePtr& life() const { return life_; }

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // Sequences belong to this component: they end when its object is
    // deactivated or destroyed, and do not come back when it is activated again.
    SequenceHandle startSequence(Sequence seq);
    void stopSequence(SequenceHandle h);
    void stopAllSequences();

    // Runs the operation registered under `op` after `delay` seconds of game time.
    void invoke(const std::string& op, float delay);
    void invokeRepeating(const std::string& op, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& op);
    bool isInvoking(const std::string& op) const;

    FieldTable& fields() { return fields_; }
    const FieldTable& fields() const { return fields_; }
    OperationTable& operations() { return operations_; }
    const OperationTable& operations() const { return operations_; }

protected:
    // Publish a field or an operation by name; call these in the constructor.
    // `field("hitpoints", hitpoints)` publishes a member of any kind that has a
    // FieldCodec; a published reference's missing-target message names it
    // "Type.field". With accessors, `field(name, get)` is read-only and
    // `field(name, get, set)` writes through `set` (which may return false to refuse).
    template <class V> void field(const std::string& name, V& v) { fields_.add(name, v); }
    template <std::invocable Get> void field(const std::string& name, Get get) { fields_.add(name, std::move(get)); }
    template <std::invocable Get, class Set> void field(const std::string& name, Get get, Set set) {
        fields_.add(name, std::move(get), std::move(set));
    }
    void operation(const std::string& name, Operation op) { operations_.add(name, std::move(op)); }

private:
    friend class SceneObject;
    friend class Engine;

    // The engine of the scene this component is in.
    Engine& engine() const;

    SceneObject* object_ = nullptr;
    LifePtr life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool pendingAwake_ = false;
    bool retired_ = false;        // its onDisable / onDestroy of a destroy have run
    unsigned reportedHooks_ = 0;  // one error line per hook kind
    FieldTable fields_;
    OperationTable operations_;
};

}  // namespace engine
