// Base of the camera's image effects. An effect is switched on and off with
// setEnabled and takes effect at once; the renderer draws the enabled ones of
// each camera with their parameters.
#pragma once
#include "engine/objects/component.h"

namespace engine {

class ImageEffect : public Component {
public:
    // Enabled and on an active object.
    bool on() const { return isActiveAndEnabled(); }
};

}  // namespace engine
