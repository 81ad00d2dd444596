/*
 * Showing the object queues the hide by operation name, so the delayed call and a direct one both
 * end in dissableobj().
 */
#include "game/campaign/disableobj.h"

#include "engine/objects/sceneobject.h"

using namespace engine;

namespace {

constexpr const char* kHideOperation = "dissableobj";

}  // namespace

disableobj::disableobj() {
    field("obj", obj);
    field("dissabletime", dissabletime);
    operation(kHideOperation, [this](const Value&) { dissableobj(); });
}

void disableobj::onEnable() { invoke(kHideOperation, static_cast<float>(dissabletime)); }

// Overwrites whatever the `obj` field was given before.
void disableobj::awake() { obj = &object(); }

void disableobj::dissableobj() {
    if (obj) obj->setActive(false);
}
