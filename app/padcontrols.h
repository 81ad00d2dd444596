// A game controller as a source of the virtual controls, by the table of padmap.h. While the
// game plays, its buttons and triggers hold buttons, the left stick moves and the right stick
// looks; in the menus (and while paused) the d-pad and the left stick move the focus between the
// shown widgets, A presses the focused one and B is the back key.
#pragma once
#include <set>
#include <string>

#include "engine/controls/controlstate.h"
#include "engine/ui/focusnavigator.h"
#include "render/sdlinput.h"

namespace app {

class PadControls {
public:
    PadControls(engine::ControlState& controls, engine::FocusNavigator& focus) : controls_(controls), focus_(focus) {}

    // One frame's controller events; `playing` is true while the game has the cursor captured.
    void apply(const render::WindowInput& in, bool playing);
    // The view's turn from the right stick over `dt` seconds, in look-axis units (x to the
    // right, y up, as the mouse gives them); 0 in the menus.
    float lookX(float dt) const;
    float lookY(float dt) const;
    // Lets go of everything held (the window lost the focus, the controller went away).
    void releaseAll();

private:
    void playButton(const render::WindowInput::PadButton& b);
    void menuButton(const render::WindowInput::PadButton& b);
    void axis(const render::WindowInput::PadAxis& a);
    void hold(const char* button, bool down);
    void flick(float& latch, float v, engine::FocusMove less, engine::FocusMove more);

    engine::ControlState& controls_;
    engine::FocusNavigator& focus_;
    bool playing_ = false;
    std::set<std::string> held_;
    float moveX_ = 0, moveY_ = 0, lookX_ = 0, lookY_ = 0;
    float flickX_ = 0, flickY_ = 0;  // the left stick's last side in the menus (-1, 0, 1)
};

}  // namespace app
