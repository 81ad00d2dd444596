// A point light: a lamp, a muzzle flash, an explosion's glare. It lights what
// lies within `range` metres of its object. A steady light shines while it is
// enabled; a light with `fadeSeconds` shines from the moment it is enabled
// and fades out over that time, so a flash or a blast lights its
// surroundings for a moment only.
#pragma once
#include "engine/objects/component.h"
#include "engine/ui/colour.h"

namespace engine {

class Light : public Component {
    FPS_COMPONENT(Light)
public:
    static const FieldTable& publishedFields();

    void onEnable() override;

    Colour colour{1.0f, 0.8f, 0.5f, 1.0f};
    float range = 6.0f;
    float intensity = 1.0f;
    // 0: steady.
    float fadeSeconds = 0.0f;

    // How strongly it shines at game time `now`: intensity, faded; 0 once faded out.
    float strengthAt(double now) const;

private:
    double litAt_ = 0.0;
};

}  // namespace engine
