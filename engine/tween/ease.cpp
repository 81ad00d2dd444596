/*
 * Clamps progress to 0..1, then bends it with a quadratic curve.
 */
#include "engine/tween/ease.h"

#include "engine/math/quat.h"

namespace engine {

float applyEase(Ease ease, float t) {
    t = clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // The halves meet at 0.5: 2 * 0.25 and -1 + 3 * 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    }
    return t;
}

}  // namespace engine
