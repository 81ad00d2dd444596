// A picture on the UI, tinted by its colour, optionally drawn only in part
// (a health bar: fillAmount 0..1, kept as set; the renderer clamps).
#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"

namespace engine {

class Image : public Graphic {
    FPS_COMPONENT(Image)
public:
    static const FieldTable& publishedFields();

    Picture picture;
    float fillAmount = 1.0f;
    float clampedFill() const;
};

}  // namespace engine
