// What every drawn widget has: a colour and a fade multiplier on its alpha.
// A fade is worked out from its start time when read, so it needs no frame
// hook and goes on while the object is hidden.
#pragma once
#include "engine/objects/component.h"
#include "engine/ui/colour.h"

namespace engine {

class Graphic : public Component {
public:
    static const FieldTable& publishedFields();

    Colour colour;

    // Fades the alpha multiplier from its current value to `alpha` over
    // `duration` seconds (0: at once), on unscaled time unless told otherwise.
    void fadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    // The fade multiplier now, 0..1.
    float fadeAlphaValue() const;
    bool fading() const;
    // colour.a x fade multiplier: what the renderer draws.
    float visibleAlpha() const { return colour.a * fadeAlphaValue(); }

private:
    double now() const;
    float fadeFrom_ = 1.0f;
    float fadeTo_ = 1.0f;
    double fadeStart_ = 0;
    float fadeDuration_ = 0.0f;
    bool fadeUnscaled_ = true;
};

}  // namespace engine
