// Base of every behaviour attached to a scene object. The loop calls the hooks
// in this order: awake (on creation, if the object is active) -> onEnable ->
// start (once, before the first update) -> fixedUpdate / trigger hooks per
// fixed step -> update -> lateUpdate per frame -> onDisable / onDestroy.
// A component of an inactive object gets no hooks. Within one pass components
// are called in the order they were created.
//
// Teardown, when an object is destroyed (destroy(), or every object not kept
// when a scene unloads):
//   1. at once: the object, its children and all their components read dead,
//      so Refs to them are empty; their sequences end (each coroutine is
//      destroyed before its component) and they get no further hooks;
//   2. at the end of the frame (for a scene unload: before the next scene is
//      built), each of those components, in creation order, gets onDisable
//      (if its onEnable ran) and then onDestroy (if it woke); what these
//      destroy in turn is torn down the same way in the same pass;
//   3. only then are the components and objects freed.
// When the engine itself shuts down, sequences end and objects are freed
// without hooks.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/componenttypes.h"
#include "engine/objects/ref.h"
#include "engine/objects/referencefields.h"
#include "engine/reflection/fields.h"
#include "engine/sequences/sequence.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class Engine;

// Gives a component class its published type name (used by --set, --print,
// input-script calls and content files) and lists it among the known types.
// `FPS_COMPONENT(HouseName)` publishes the class under its own name;
// `FPS_COMPONENT(HouseName, "publishedName")` under the data model's, so the
// code keeps a clear C++ name while scenes, scripts and saved runs keep theirs.
#define FPS_COMPONENT_NAMED(Name, Published)                                         \
public:                                                                              \
    static constexpr const char* kTypeName = Published;                              \
    const char* typeName() const override { return kTypeName; }                      \
    const ::engine::FieldTable& fieldTable() const override {                        \
        static const ::engine::FieldTable table(Name::publishedFields(), Published); \
        return table;                                                                \
    }                                                                                \
                                                                                     \
private:                                                                             \
    static inline const bool kTypeListed_ = ::engine::ComponentTypes::add(Published);
#define FPS_COMPONENT_OWN_NAME(Name) FPS_COMPONENT_NAMED(Name, #Name)
#define FPS_COMPONENT_PICK(First, Second, Chosen, ...) Chosen
#define FPS_COMPONENT(...) \
    FPS_COMPONENT_PICK(__VA_ARGS__, FPS_COMPONENT_NAMED, FPS_COMPONENT_OWN_NAME, none)(__VA_ARGS__)

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual const char* typeName() const = 0;

    // Once, when its object is first active. Every component of the same
    // template or scene build exists and outside field values (--set, content
    // files) are in, but the others may not have woken: look them up, do not use them.
    virtual void awake() {}
    // After awake, and each time it is enabled again on an active object. May start
    // sequences and add listeners; onDisable is the place to undo what it sets up.
    virtual void onEnable() {}
    // Once, before its first fixedUpdate or update: every component created with it
    // has woken and been enabled, so their awake state may be read.
    virtual void start() {}
    // Each fixed step (0.02 s of game time), before the physics step: forces and moves.
    virtual void fixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
    // Once a frame, after the fixed steps: the game logic of the frame.
    virtual void update() { idleHooks_ |= kIdleUpdate; }
    // Once a frame, after every update and the sequences and invokes due: follow-ups
    // such as cameras that trail what moved this frame.
    virtual void lateUpdate() { idleHooks_ |= kIdleLateUpdate; }
    // (The three defaults above note that the class leaves that hook as it is:
    // the engine's per-frame passes then leave the component out.)
    // When it is disabled, its object deactivated, or before onDestroy. On deactivation
    // or destroy its sequences have already ended; disabled alone, they go on.
    virtual void onDisable() {}
    // Last hook, at the end of the frame it was destroyed in, after onDisable: Refs to
    // it already read empty and it cannot start sequences; its object still exists.
    virtual void onDestroy() {}
    // After a physics step, for this object's collider or a trigger it touches:
    // the other collider may belong to an object destroyed in the same step.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    // The physics world looks through every component of each moved object for
    // its colliders many times a frame; a virtual call is far cheaper there than a cast.
    virtual Collider* asCollider() { return nullptr; }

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

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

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

    // This object's published fields, read through its class's table.
    Fields fields() const { return {fieldTable(), static_cast<void*>(const_cast<Component*>(this))}; }
    // The class's table as published under its type name (FPS_COMPONENT gives it).
    virtual const FieldTable& fieldTable() const { return publishedFields(); }
    // What a class publishes: a class with fields hides this with its own table,
    // made once by `publish<Class>({...})`, its base's table first when the base has one.
    static const FieldTable& publishedFields();
    OperationTable& operations() { return operations_; }
    const OperationTable& operations() const { return operations_; }

protected:
    // Publish an operation by name; call this in the constructor.
    void operation(const std::string& name, Operation op) { operations_.add(name, std::move(op)); }

private:
    friend class SceneObject;
    friend class Engine;

    // Gives each published reference the name its missing-target message shows.
    void nameReferences();

    // The engine of the scene this component is in.
    Engine& engine() const;

    SceneObject* object_ = nullptr;
    LifePtr life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool pendingAwake_ = false;
    bool retired_ = false;       // its onDisable / onDestroy of a destroy have run
    bool waitsToStart_ = false;  // in the engine's list of those waiting to start
    // Rises with every component made: the creation order the loop keeps.
    unsigned long long serial_;
    unsigned reportedHooks_ = 0;  // one error line per hook kind
    static constexpr unsigned kIdleFixedUpdate = 1;
    static constexpr unsigned kIdleUpdate = 2;
    static constexpr unsigned kIdleLateUpdate = 4;
    unsigned idleHooks_ = 0;  // per-frame hooks this component's class does not have
    OperationTable operations_;
};

// One entry of a component class's table (see PublishedField in fields.h).
template <class C>
using Published = PublishedField<C, Component>;

// A table entry publishing a member under its own name, so the name is written
// once: `FPS_FIELD(Class, hitpoints)` is `{"hitpoints", &Class::hitpoints}`. A
// member published under another name (the data model's) is listed as that pair.
#define FPS_FIELD(Class, member) ::engine::Published<Class>(#member, &Class::member)

// A component class's table, made once: `publish<Class>({{Base::publishedFields()}, {"name", &Class::member}, ...})`.
template <class C>
FieldTable publish(std::initializer_list<Published<C>> entries) {
    return publishFields<C, Component>(entries);
}

}  // namespace engine
