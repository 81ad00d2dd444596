// An on-screen area to look round with: while a finger is down on this UI object, its movement
// in a frame becomes two named axes of the virtual controls for that frame (x to the right, y up
// the screen, as the mouse gives them), and 0 in a frame the finger does not move. The movement
// is measured in screen heights, so a drag turns the view as far on every screen. It listens to
// the object's PointerEvents (added when missing), fed by the pointer router; the mouse or a
// script that sets the axes is left alone while no finger moves here.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/ui/vec2.h"

namespace engine {

class PointerEvents;

class LookPad : public Component {
    FPS_COMPONENT(LookPad)
public:
    static const FieldTable& publishedFields();

    void awake() override;
    void update() override;
    void onDisable() override;

    // The axes it feeds ("Mouse X", "Mouse Y").
    std::string axisX;
    std::string axisY;
    // Axis units per screen height of finger movement.
    float axisPerScreenHeight = 17;

private:
    void move(Vec2 delta);
    void submit(Vec2 v);

    Ref<PointerEvents> pointer_;
    Vec2 moved_;              // axis units since the last frame began
    bool submitted_ = false;  // a non-zero value is standing in the controls
};

}  // namespace engine
