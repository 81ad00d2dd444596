/*
 * Runs a named operation on the components of one object and, on request, of its ancestors or
 * descendants. The public calls all go through deliver, which picks the receivers, and finish,
 * which logs an error when nobody answered and a receiver was required. Receivers may destroy
 * objects, so the walks hold Ref handles and resolve them just before use.
 */
#include "engine/messages/messages.h"

#include <vector>

#include "engine/log/log.h"
#include "engine/loop/engine.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"

namespace engine {

namespace {

// Disabled components still answer messages; only the object's activity counts.
bool deliver(SceneObject& obj, const std::string& name, const Value& arg) {
    if (obj.isDestroyed() || !obj.activeInHierarchy()) return false;
    bool answered = false;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : obj.components())
        if (c->alive() && c->operations().has(name)) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        // A receiver may destroy a later one; re-check before each call.
        Component* c = r.get();
        if (!c) continue;
        if (const Operation* op = c->operations().find(name)) {
            // Copied because a receiver that adds operations while running could make the table's
            // vector move the one being called.
            Operation call = *op;
            // A receiver's fault is its own: logged under its name, and the
            // other receivers and the sender go on.
            obj.scene().engine().guard(c, Engine::kMessage, [&] { call(arg); });
            // Set whatever became of the call, so a receiver that faulted still counts as one.
            answered = true;
        }
    }
    return answered;
}

bool finish(bool answered, const std::string& name, SendOptions opt) {
    if (!answered && opt == SendOptions::RequireReceiver) Log::error("Message \"" + name + "\" has no receiver");
    return answered;
}

bool deliverDown(SceneObject& obj, const std::string& name, const Value& arg) {
    bool answered = deliver(obj, name, arg);
    std::vector<Ref<SceneObject>> kids;
    for (Transform* t : obj.transform().children()) kids.emplace_back(&t->object());
    // The recursion stands left of the ||, so an earlier answer cannot short-circuit it and skip a
    // child.
    for (auto& k : kids)
        if (SceneObject* o = k.get()) answered = deliverDown(*o, name, arg) || answered;
    return answered;
}

}  // namespace

bool sendMessage(SceneObject& obj, const std::string& name, const Value& arg, SendOptions opt) {
    return finish(deliver(obj, name, arg), name, opt);
}

bool sendMessageUpwards(SceneObject& obj, const std::string& name, const Value& arg, SendOptions opt) {
    bool answered = false;
    Ref<SceneObject> at(&obj);
    while (SceneObject* o = at.get()) {
        // Read before delivery, since a receiver may destroy or re-parent this object; the walk
        // keeps to the parent it had.
        Transform* parent = o->transform().parent();
        Ref<SceneObject> next(parent ? &parent->object() : nullptr);
        answered = deliver(*o, name, arg) || answered;
        at = next;
    }
    return finish(answered, name, opt);
}

bool broadcastMessage(SceneObject& obj, const std::string& name, const Value& arg, SendOptions opt) {
    return finish(deliverDown(obj, name, arg), name, opt);
}

}  // namespace engine
