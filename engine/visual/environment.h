// The look of a level's surroundings: the sky by name, one sun and distance
// fog. One per scene; the renderer uses the first active one, and defaults
// (a clear day) where there is none.
#pragma once
#include <string>

#include "engine/math/vec3.h"
#include "engine/objects/component.h"

namespace engine {

class Environment : public Component {
    FPS_COMPONENT(Environment)
public:
    static const FieldTable& publishedFields();

    // "day sky", "dusk sky", "night sky", ...; the renderer picks the sky,
    // fog and light colours by this name (unknown names look like day).
    std::string sky = "day sky";
    // The direction the sunlight travels, in world space.
    Vec3 sunDirection{-0.4f, -1.0f, 0.3f};
    // Fog starts at fogStart metres and hides everything past fogEnd.
    float fogStart = 40.0f;
    float fogEnd = 160.0f;
};

}  // namespace engine
