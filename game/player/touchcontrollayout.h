// Lays the HUD's touch controls out as the player arranged them in the settings panel's layout
// editor (touchlayout.h): at the start of every gameplay scene, and again whenever the screen
// changes size or density, so a control never ends up off the screen.
#pragma once
#include "engine/objects/component.h"
#include "game/core/touchlayout.h"

class TouchControlLayout : public engine::Component {
    FPS_COMPONENT(TouchControlLayout)
public:
    TouchControlLayout() = default;

    void start() override;
    void update() override;

    const touchlayout::ControlSet& controls() const { return set_; }

private:
    void follow(bool always);

    touchlayout::ControlSet set_;
    float dpi_ = 0;
};
