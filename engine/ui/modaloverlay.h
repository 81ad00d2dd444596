// Marks a UI object as an overlay over what lies beneath it (a pop-up, a panel opened over a
// page, the loading screen, the pause and result panels): while it is shown it takes every
// press inside its rectangle, whether or not one of its own widgets is under the finger, so
// nothing it covers is reached. `dimBehind` darkens what it covers so the player sees why.
#pragma once
#include "engine/objects/component.h"

namespace engine {

class ModalOverlay : public Component {
    FPS_COMPONENT(ModalOverlay)
public:
    bool dimBehind = true;

    void onEnable() override;
    void onDisable() override;
    // Some overlay shows in the running game. Overlays count themselves in as they show and
    // out as they hide, so the question costs no walk through the scene each frame.
    static bool anyShown();
};

}  // namespace engine
