/*
 * Publishes the picture and fill amount as fields and limits the fill when read.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/uifields.h"

namespace engine {

Image::Image() {
    field("picture", picture);
    field("fillAmount", fillAmount);
}

float Image::clampedFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

}  // namespace engine
