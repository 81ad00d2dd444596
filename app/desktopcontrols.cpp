/*
 * Turns key, mouse and pad input into the named buttons and axes of the game's controls,
 * remembering which side of each axis is held.
 */
#include "app/desktopcontrols.h"

#include "app/keymap.h"
#include "game/core/controlnames.h"

namespace app {

namespace {
constexpr float kMouseLook = 0.1f;
}  // namespace

void DesktopControls::key(const std::string& name, bool down) {
    if (const char* button = keymap::buttonFor(name)) controls_.submitButton(button, down);
    if (const keymap::AxisKey* a = keymap::axisFor(name)) {
        // Each side is kept apart so opposite keys cancel: with both held the axis is 1 - 1 = 0,
        // and letting go of the minus key brings it back to 1.
        float& held = a->value > 0 ? plus_[a->axis] : minus_[a->axis];
        held = down ? 1.0f : 0.0f;
        controls_.submitAxis(a->axis, plus_[a->axis] - minus_[a->axis]);
    }
}

void DesktopControls::look(float dx, float dy, float padX, float padY) {
    controls_.submitAxis(controlnames::kLookX, dx * kMouseLook + padX);
    controls_.submitAxis(controlnames::kLookY, -dy * kMouseLook + padY);
}

void DesktopControls::fire(bool down) { controls_.submitButton(controlnames::kFire, down); }

void DesktopControls::aim(bool down) { controls_.submitButton(controlnames::kAim, down); }

void DesktopControls::releaseAll() {
    for (const keymap::KeyButton& k : keymap::keyButtons()) controls_.submitButton(k.button, false);
    for (const keymap::AxisKey& a : keymap::axisKeys()) controls_.submitAxis(a.axis, 0);
    // Without this, a side still marked as held would count in the next key event on its axis.
    plus_.clear();
    minus_.clear();
    fire(false);
    aim(false);
}

}  // namespace app
