// Plays the result panel's sound; called from the panel's animation or a button.
#pragma once
#include "engine/objects/component.h"

class VictorySoundScript : public engine::Component {
    FPS_COMPONENT(VictorySoundScript)
public:
    VictorySoundScript();

    // Plays the audio source of this object, if it has one.
    void playSound();
};
