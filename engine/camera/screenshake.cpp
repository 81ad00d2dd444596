#include "engine/camera/screenshake.h"

#include <cmath>

#include "engine/animation/frameclock.h"

namespace engine {

const FieldTable& ScreenShake::publishedFields() {
    using C = ScreenShake;
    static const FieldTable table = publish<C>({
        {ImageEffect::publishedFields()},
        FPS_FIELD(C, amount),
        FPS_FIELD(C, frequency),
    });
    return table;
}

Vec3 ScreenShake::offset() const {
    if (!on()) return {};
    // Unrelated frequencies per axis give a restless shake that never settles into a line.
    double t = FrameClock::gameTime() * frequency * 2.0 * 3.14159265358979;
    return Vec3{static_cast<float>(std::sin(t)), static_cast<float>(std::sin(t * 1.31 + 1.7)),
                static_cast<float>(std::sin(t * 0.73 + 0.4)) * 0.5f} *
           amount;
}

}  // namespace engine
