// Spins a HUD icon about its own z axis. The step is per frame, not per
// second, so the spin follows the frame rate.
#pragma once
#include "engine/objects/component.h"

class RotateTransform : public engine::Component {
    FPS_COMPONENT(RotateTransform)
public:
    static const engine::FieldTable& publishedFields();

    void update() override;

    // Degrees per frame.
    float speed = 2.0f;
};
