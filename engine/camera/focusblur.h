// Blurs what lies away from a focal distance (the look past a raised weapon).
#pragma once
#include "engine/camera/imageeffect.h"

namespace engine {

class FocusBlur : public ImageEffect {
    FPS_COMPONENT(FocusBlur)
public:
    static const FieldTable& publishedFields() {
        static const FieldTable table = publish<FocusBlur>({
            {ImageEffect::publishedFields()},
            FPS_FIELD(FocusBlur, focalDistance),
            FPS_FIELD(FocusBlur, aperture),
        });
        return table;
    }

    float focalDistance = 10.0f;
    float aperture = 0.5f;
};

}  // namespace engine
