// What the two look controllers (the body's yaw and the view's tilt) share
// with the gameplay manager: the resting look sensitivity, which the manager
// sets from the saved setting and the pause menu's slider.
#pragma once
#include "engine/objects/component.h"

class LookController : public engine::Component {
public:
    static constexpr float kDefaultSens = 6.0f;
    float normalSens = kDefaultSens;
};
