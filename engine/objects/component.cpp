#include "engine/objects/component.h"

#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"

namespace engine {

const LifePtr& detail::lifeOf(const Component* c) { return c->life(); }

Component::Component() : life_(std::make_shared<LifeToken>()) {}

Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name; }
const std::string& Component::tag() const { return object_->tag; }

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Engine* e = Engine::running();
    if (!e || !alive() || !object_->activeInHierarchy()) return;
    if (on) {
        e->activate(this);
    } else if (enabledCalled_) {
        // Sequences go on while a component is merely disabled.
        enabledCalled_ = false;
        e->guard(this, Engine::kOnDisable, [this] { onDisable(); });
    }
}

SequenceHandle Component::startSequence(Sequence seq) {
    Engine* e = Engine::running();
    if (!e) return {};
    if (!alive() || !object_->activeInHierarchy()) {
        e->log().write("A sequence cannot start on '" + object_->name + "': the object is inactive", true);
        return {};
    }
    return e->sequences().start(this, std::move(seq));
}

void Component::stopSequence(SequenceHandle h) {
    if (Engine* e = Engine::running()) e->sequences().stop(h);
}

void Component::stopAllSequences() {
    if (Engine* e = Engine::running()) e->sequences().stopAll(this);
}

void Component::invoke(const std::string& op, float delay) {
    if (Engine* e = Engine::running()) e->addInvoke(this, op, delay, -1.0f);
}

void Component::invokeRepeating(const std::string& op, float delay, float rate) {
    if (Engine* e = Engine::running()) e->addInvoke(this, op, delay, rate);
}

void Component::cancelInvoke() {
    if (Engine* e = Engine::running()) e->cancelInvokes(this, nullptr);
}

void Component::cancelInvoke(const std::string& op) {
    if (Engine* e = Engine::running()) e->cancelInvokes(this, &op);
}

bool Component::isInvoking(const std::string& op) const {
    Engine* e = Engine::running();
    return e && e->isInvoking(this, op);
}

}  // namespace engine
