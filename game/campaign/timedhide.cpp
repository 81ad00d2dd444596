#include "game/campaign/timedhide.h"

#include "engine/objects/sceneobject.h"

using namespace engine;

namespace {

constexpr const char* kHideOperation = "dissableobj";

}  // namespace

TimedHide::TimedHide() {
    field("obj", obj);
    field("dissabletime", hideSeconds);
    operation(kHideOperation, [this](const Value&) { hide(); });
}

void TimedHide::onEnable() { invoke(kHideOperation, static_cast<float>(hideSeconds)); }

void TimedHide::awake() { obj = &object(); }

void TimedHide::hide() {
    if (obj) obj->setActive(false);
}
