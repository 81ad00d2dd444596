/*
 * Derives brightness from the light's age: onEnable stamps the game time and strengthAt measures
 * from it, so enabling the light again restarts its fade.
 */
#include "engine/visual/light.h"

#include "engine/animation/frameclock.h"
#include "engine/ui/uifields.h"

namespace engine {

const FieldTable& Light::publishedFields() {
    using C = Light;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, colour),
        FPS_FIELD(C, range),
        FPS_FIELD(C, intensity),
        FPS_FIELD(C, fadeSeconds),
    });
    return table;
}

void Light::onEnable() { litAt_ = FrameClock::gameTime(); }

float Light::strengthAt(double now) const {
    if (fadeSeconds <= 0.0f) return intensity;
    const double age = now - litAt_;
    if (age < 0.0 || age > fadeSeconds) return 0.0f;
    // Linear: intensity 2, half a second into a one-second fade, gives 1.
    return intensity * static_cast<float>(1.0 - age / fadeSeconds);
}

}  // namespace engine
