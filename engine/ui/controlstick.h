// An on-screen stick: while a finger is down on this UI object, two named axes of the virtual
// controls follow the finger's offset from the object's centre, the object's radius (half its
// shorter side) being full deflection. Past the rim the deflection stays on the unit circle;
// near the centre a dead zone reads as no push, so a resting thumb does not creep. The knob
// picture (a child) follows the finger. It listens to the object's PointerEvents (added when
// missing), fed by the pointer router; a finger lifting, or the stick going away under it,
// puts both axes back to 0.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/ui/recttransform.h"

namespace engine {

class PointerEvents;

class ControlStick : public Component {
    FPS_COMPONENT(ControlStick)
public:
    static const FieldTable& publishedFields();

    void awake() override;
    void update() override;
    void onDisable() override;

    // The axes it pushes ("Horizontal", "Vertical"): x to the right, y up the screen.
    std::string horizontal;
    std::string vertical;
    // Fraction of the radius under which the stick reads as centred.
    float deadZone = 0.1f;
    // Moved to where the finger is (clamped to the rim); back to the centre when let go.
    Ref<RectTransform> knob{"knob"};

    // A finger is down on it.
    bool held() const { return held_; }

private:
    void press();
    void follow(Vec2 finger);
    void letGo();
    void submit(Vec2 d);

    Ref<PointerEvents> pointer_;
    bool held_ = false;
    Vec2 centre_;       // screen pixels
    float radius_ = 0;  // screen pixels
    float scale_ = 1;   // screen pixels per canvas unit
    Vec2 knobHome_;
};

}  // namespace engine
