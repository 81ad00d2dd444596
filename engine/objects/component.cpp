/*
 * Links a component to the engine that runs it. The component itself holds flags, a life token and
 * a creation number; sequences and delayed calls are passed to the engine reached through its
 * scene object, with the component as owner. Those calls therefore need object_ to be set first.
 */
#include "engine/objects/component.h"

#include <stdexcept>

#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"

namespace engine {

const LifePtr& detail::lifeOf(const Component* c) { return c->life(); }

namespace {
unsigned long long gComponentsMade = 0;
}

Component::Component() : life_(std::make_shared<LifeToken>()), serial_(++gComponentsMade) {}

const FieldTable& Component::publishedFields() {
    static const FieldTable none;
    return none;
}

// fieldTable() is virtual, so this must run after the whole object is constructed; from
// Component's constructor it would see the empty base table.
void Component::nameReferences() {
    for (const FieldBinding& f : fieldTable().all())
        if (f.nameReference) f.nameReference(static_cast<void*>(this), f.referenceName);
}

// Holders of the shared token can outlive the component and still read that it is gone.
Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name; }
const std::string& Component::tag() const { return object_->tag; }

Engine& Component::engine() const {
    if (!object_) throw std::logic_error("a component used before it is on a scene object");
    return object_->scene().engine();
}

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; no hook runs.
    if (!alive() || !object_->activeInHierarchy()) return;
    if (on) {
        engine().activate(this);
    } else if (enabledCalled_) {
        // Sequences go on while a component is merely disabled.
        enabledCalled_ = false;
        engine().guard(this, Engine::kOnDisable, [this] { onDisable(); });
    }
}

SequenceHandle Component::startSequence(Sequence seq) {
    if (!alive() || !object_->activeInHierarchy()) {
        engine().log().write("A sequence cannot start on '" + object_->name + "': the object is inactive", true);
        return {};
    }
    return engine().sequences().start(this, std::move(seq));
}

void Component::stopSequence(SequenceHandle h) { engine().sequences().stop(h); }

void Component::stopAllSequences() { engine().sequences().stopAll(this); }

// Passes -1 where invokeRepeating passes its rate.
void Component::invoke(const std::string& op, float delay) { engine().addInvoke(this, op, delay, -1.0f); }

void Component::invokeRepeating(const std::string& op, float delay, float rate) {
    engine().addInvoke(this, op, delay, rate);
}

// A null name means every operation; the overload below passes one.
void Component::cancelInvoke() { engine().cancelInvokes(this, nullptr); }

void Component::cancelInvoke(const std::string& op) { engine().cancelInvokes(this, &op); }

bool Component::isInvoking(const std::string& op) const { return engine().isInvoking(this, op); }

}  // namespace engine
