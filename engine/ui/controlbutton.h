// Holds a named button of the virtual controls while a finger is down on this UI object: the
// on-screen fire, jump, crouch... buttons. It listens to the object's PointerEvents (added when
// missing), so the window, a script's press and a test all press it the same way. A finger
// still down when the object is hidden or the button disabled lets go of the control, so a
// control is never left held by a widget nobody can reach any more.
#pragma once
#include <string>

#include "engine/core/listenerlist.h"

namespace engine {

class ControlButton : public Component {
    FPS_COMPONENT(ControlButton)
public:
    static const FieldTable& publishedFields();

    void awake() override;
    void onDisable() override;

    // The virtual button held while pressed ("Fire1", "Jump", ...).
    std::string control;
    bool held() const { return held_; }

private:
    void submit(bool down);

    bool held_ = false;
};

}  // namespace engine
