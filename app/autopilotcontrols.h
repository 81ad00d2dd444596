// The autopilot's hands on the virtual controls: it sets axes and holds,
// releases or taps buttons like any other source of the controls, and only
// a change reaches them, as a finger that stays put sends nothing.
#pragma once
#include <map>
#include <string>

#include "engine/controls/controlstate.h"

namespace app {

class AutopilotControls {
public:
    explicit AutopilotControls(engine::ControlState& controls) : controls_(controls) {}

    void axis(const std::string& name, float value);
    void hold(const std::string& name, bool down);
    // Down for one frame.
    void tap(const std::string& name);
    // Lets go of everything (a scene change, a panel over the game).
    void letGo();
    bool held(const std::string& name) const;

private:
    engine::ControlState& controls_;
    std::map<std::string, float> axes_;
    std::map<std::string, bool> buttons_;
};

}  // namespace app
