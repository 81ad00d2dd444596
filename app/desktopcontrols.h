// The keyboard and the mouse as the game's virtual controls, for the desktop window and the
// browser page alike: keys by name through the key map, the mouse's motion as the look, the
// left button as the trigger and the right one as the aim.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/controls/controlstate.h"

namespace app {

class DesktopControls {
public:
    explicit DesktopControls(engine::ControlState& c) : controls_(c) {}

    void key(const std::string& name, bool down);
    // The mouse's pixels and the controller's turn (already in axis units) in one look.
    void look(float dx, float dy, float padX, float padY);
    void fire(bool down);
    void aim(bool down);
    // Keys let go while the window was away never report their release: let go of everything.
    void releaseAll();

private:
    engine::ControlState& controls_;
    std::unordered_map<std::string, float> plus_, minus_;
};

}  // namespace app
