// The scripted source of the virtual controls: tests and input scripts drive the game through
// it. Everything it is told is queued on its ControlState and takes effect at the next
// beginFrame, exactly as a device source would.
#pragma once
#include <string_view>

namespace engine {

class ControlState;

class ScriptedControls {
public:
    explicit ScriptedControls(ControlState& state) : state_(state) {}

    void hold(std::string_view name);
    void release(std::string_view name);
    // Held for exactly one frame: down in the next frame, up in the one after.
    void press(std::string_view name);
    void setAxis(std::string_view name, float value);

    void touchBegin(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchEnd(int id);

private:
    ControlState& state_;
};

}  // namespace engine
