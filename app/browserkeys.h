// A browser's key codes ("KeyW", "ShiftLeft", "Enter": where the key sits, whatever the
// layout) as the window names keys ("W", "Left Shift", "Return"), so the browser page and
// the desktop window share one key map.
#pragma once
#include <string>
#include <string_view>

namespace app {

// Empty for a code with no such name.
std::string keyNameForCode(std::string_view code);

}  // namespace app
