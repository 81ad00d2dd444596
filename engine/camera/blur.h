// Blurs the whole view (behind a scope).
#pragma once
#include "engine/camera/imageeffect.h"

namespace engine {

// Adds two tunable values to the base effect; its field table starts with the base's own, so those
// are published along with iterations and spread.
class Blur : public ImageEffect {
    FPS_COMPONENT(Blur)
public:
    static const FieldTable& publishedFields() {
        static const FieldTable table = publish<Blur>({
            {ImageEffect::publishedFields()},
            FPS_FIELD(Blur, iterations),
            FPS_FIELD(Blur, spread),
        });
        return table;
    }

    int iterations = 3;
    float spread = 0.6f;
};

}  // namespace engine
