/*
 * Restarting a fade samples the running one first, and each read interpolates between the stored
 * ends on whichever clock the latest fade chose.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/animation/frameclock.h"
#include "engine/ui/uifields.h"

namespace engine {

const FieldTable& Graphic::publishedFields() {
    using C = Graphic;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, colour),
    });
    return table;
}

void Graphic::fadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Sampled before the members change, since it reads the old ends and start: a fade interrupted
    // at 0.4 carries on from 0.4.
    fadeFrom_ = fadeAlphaValue();
    fadeTo_ = std::clamp(alpha, 0.0f, 1.0f);
    fadeUnscaled_ = ignoreTimeScale;
    // now() picks its clock by fadeUnscaled_, so that is set first.
    fadeStart_ = now();
    fadeDuration_ = std::max(0.0f, duration);
}

float Graphic::fadeAlphaValue() const {
    if (fadeDuration_ <= 0.0f) return fadeTo_;
    double t = (now() - fadeStart_) / fadeDuration_;
    if (t + FrameClock::kTolerance >= 1.0) return fadeTo_;
    // From 1 to 0 over 2 seconds, read after 0.5: t is 0.25 and the multiplier 0.75.
    return fadeFrom_ + (fadeTo_ - fadeFrom_) * static_cast<float>(std::max(0.0, t));
}

bool Graphic::fading() const {
    return fadeDuration_ > 0.0f && (now() - fadeStart_) + FrameClock::kTolerance < fadeDuration_;
}

double Graphic::now() const { return fadeUnscaled_ ? FrameClock::unscaledTime(*this) : FrameClock::gameTime(*this); }

}  // namespace engine
