// Blurs the whole view (behind a scope).
#pragma once
#include "engine/camera/imageeffect.h"

namespace engine {

class Blur : public ImageEffect {
    FPS_COMPONENT(Blur)
public:
    Blur() {
        field("iterations", iterations);
        field("spread", spread);
    }

    int iterations = 3;
    float spread = 0.6f;
};

}  // namespace engine
