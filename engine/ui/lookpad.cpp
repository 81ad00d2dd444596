#include "engine/ui/lookpad.h"

#include "engine/controls/controls.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/pointerrouter.h"

namespace engine {

const FieldTable& LookPad::publishedFields() {
    using C = LookPad;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, axisX),
        FPS_FIELD(C, axisY),
        FPS_FIELD(C, axisPerScreenHeight),
    });
    return table;
}

void LookPad::awake() {
    auto* pointer = getComponent<PointerEvents>();
    if (!pointer) pointer = object().addComponent<PointerEvents>();
    pointer_ = pointer;
    pointer->addMoveListener([this](Vec2, Vec2 delta) { move(delta); });
}

// This frame has read what moved before it; the next one starts from no movement. Moves that
// come before it add to the 0 submitted here, and the controls keep the last submission.
void LookPad::update() {
    moved_ = {};
    if (submitted_) submit({});
}

void LookPad::onDisable() {
    moved_ = {};
    if (submitted_) submit({});
}

void LookPad::move(Vec2 delta) {
    if (!isActiveAndEnabled()) return;
    const int height = PointerRouter::current().screenHeight();
    if (height <= 0) return;
    // Screen pixels run down, the look axis up.
    const float k = axisPerScreenHeight / static_cast<float>(height);
    moved_ = moved_ + Vec2{delta.x * k, -delta.y * k};
    submit(moved_);
}

void LookPad::submit(Vec2 v) {
    ControlState* controls = Controls::state();
    if (!controls) return;
    if (!axisX.empty()) controls->submitAxis(axisX, v.x);
    if (!axisY.empty()) controls->submitAxis(axisY, v.y);
    submitted_ = v.x != 0 || v.y != 0;
}

}  // namespace engine
