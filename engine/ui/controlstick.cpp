#include "engine/ui/controlstick.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/controls.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/uilayout.h"

namespace engine {

const FieldTable& ControlStick::publishedFields() {
    using C = ControlStick;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, horizontal),
        FPS_FIELD(C, vertical),
        FPS_FIELD(C, deadZone),
    });
    return table;
}

void ControlStick::awake() {
    auto* pointer = getComponent<PointerEvents>();
    if (!pointer) pointer = object().addComponent<PointerEvents>();
    pointer_ = pointer;
    pointer->addDownListener([this] { press(); });
    pointer->addMoveListener([this](Vec2 position, Vec2) { follow(position); });
    pointer->addUpListener([this] { letGo(); });
}

// The pointer pad switched off under the finger never reports the finger lifting.
void ControlStick::update() {
    const PointerEvents* p = pointer_.get();
    if (held_ && (!p || !p->pressed())) letGo();
}

void ControlStick::onDisable() {
    if (held_) letGo();
}

void ControlStick::press() {
    if (!isActiveAndEnabled()) return;
    // Where the stick is on the screen now: the finger's offset is measured from there until it lifts.
    const PointerRouter& router = PointerRouter::current();
    const UiLayout layout = layoutUi(object().scene(), router.screenWidth(), router.screenHeight());
    const UiNode* node = nullptr;
    for (const UiNode& n : layout.nodes)
        if (n.object == &object()) node = &n;
    if (!node || node->rect.empty()) return;
    centre_ = {node->rect.centreX(), node->rect.centreY()};
    radius_ = std::min(node->rect.width, node->rect.height) / 2;
    scale_ = node->scale;
    // The knob rests where the scene put it whenever no finger holds the stick.
    if (RectTransform* k = knob.get()) knobHome_ = k->anchoredPosition();
    held_ = true;
    if (const PointerEvents* p = pointer_.get()) follow(p->position());
}

void ControlStick::follow(Vec2 finger) {
    if (!held_) return;
    // Screen pixels run down, the vertical axis up.
    Vec2 d{(finger.x - centre_.x) / radius_, (centre_.y - finger.y) / radius_};
    const float length = std::hypot(d.x, d.y);
    if (length > 1) d = d * (1 / length);
    if (RectTransform* k = knob.get()) k->setAnchoredPosition(knobHome_ + d * (radius_ / scale_));
    submit(length < deadZone ? Vec2{} : d);
}

void ControlStick::letGo() {
    if (!held_) return;
    held_ = false;
    if (RectTransform* k = knob.get()) k->setAnchoredPosition(knobHome_);
    submit({});
}

void ControlStick::submit(Vec2 d) {
    ControlState* controls = Controls::state();
    if (!controls) return;
    if (!horizontal.empty()) controls->submitAxis(horizontal, d.x);
    if (!vertical.empty()) controls->submitAxis(vertical, d.y);
}

}  // namespace engine
