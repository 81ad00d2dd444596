/*
 * Registers the hide as a named operation and queues it by that name at each enable, with
 * hideSeconds as the delay.
 */
#include "game/campaign/timedhide.h"

#include "engine/objects/sceneobject.h"

using namespace engine;

namespace {

constexpr const char* kHideOperation = "dissableobj";

}  // namespace

const engine::FieldTable& TimedHide::publishedFields() {
    using C = TimedHide;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, obj),
        {"dissabletime", &C::hideSeconds},
    });
    return table;
}

TimedHide::TimedHide() {
    operation(kHideOperation, [this](const Value&) { hide(); });
}

void TimedHide::onEnable() { invoke(kHideOperation, static_cast<float>(hideSeconds)); }

// Whatever obj held before is replaced, so hide() acts on this component's own object.
void TimedHide::awake() { obj = &object(); }

void TimedHide::hide() {
    if (obj) obj->setActive(false);
}
