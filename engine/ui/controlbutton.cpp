/*
 * Passes pointer presses on a UI object to a named virtual control and remembers whether it is
 * held, so that disabling can release it.
 */
#include "engine/ui/controlbutton.h"

#include "engine/controls/controls.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/pointerevents.h"

namespace engine {

const FieldTable& ControlButton::publishedFields() {
    using C = ControlButton;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, control),
    });
    return table;
}

void ControlButton::awake() {
    auto* pointer = getComponent<PointerEvents>();
    if (!pointer) pointer = object().addComponent<PointerEvents>();
    pointer->addDownListener([this] { submit(true); });
    pointer->addUpListener([this] { submit(false); });
}

void ControlButton::onDisable() {
    if (held_) submit(false);
}

void ControlButton::submit(bool down) {
    // Only a press requires the button to be enabled; refusing releases too would stop onDisable
    // from letting go of the control.
    if (control.empty() || (down && !isActiveAndEnabled())) return;
    if (ControlState* controls = Controls::state()) controls->submitButton(control, down);
    held_ = down;
}

}  // namespace engine
