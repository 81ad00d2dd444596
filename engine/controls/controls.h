// Facade through which components read the virtual controls of the running engine. With no
// engine running every read gives 0 / false and the setters do nothing.
#pragma once
#include <string_view>

#include "engine/controls/controlstate.h"

namespace engine {

struct Controls {
    static float axis(std::string_view name);
    static float axisRaw(std::string_view name);
    static bool button(std::string_view name);
    static bool buttonDown(std::string_view name);
    static bool buttonUp(std::string_view name);
    static bool escapeDown();
    static bool escapeHeld();

    static int touchCount();
    static Touch touch(int index);

    static CursorLock cursorLock();
    static void setCursorLock(CursorLock lock);
    static bool cursorVisible();
    static void setCursorVisible(bool visible);

    // The running engine's scripted source. With no engine running it is a detached source
    // whose input reaches nothing, so a stray call cannot crash.
    static ScriptedControls& scripted();

    // The running engine's controls, or null.
    static ControlState* state();
};

}  // namespace engine
