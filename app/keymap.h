// The keyboard of the window front-end: which key holds which button of the virtual
// controls, and which key pushes a movement axis to one end. The mouse buttons (left fires,
// right aims) and the mouse's look are the window loop's own.
#pragma once
#include <span>
#include <string_view>

namespace app::keymap {

struct KeyButton {
    const char* key;  // the key's name as the window reports it ("Space", "Left Shift", "R")
    const char* button;
};

struct AxisKey {
    const char* key;
    const char* axis;
    float value;  // the end of the axis the key pushes to
};

std::span<const KeyButton> keyButtons();
std::span<const AxisKey> axisKeys();

// The button `key` holds, or null when the key holds none.
const char* buttonFor(std::string_view key);
// The axis end `key` pushes to, or null.
const AxisKey* axisFor(std::string_view key);
// Whether the game reads a button of this name: a key's, or the mouse's "Fire1" and "Aim".
bool isButton(std::string_view name);

}  // namespace app::keymap
