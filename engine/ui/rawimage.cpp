/*
 * Publishes the picture so it can be set by name.
 */
#include "engine/ui/rawimage.h"

#include "engine/ui/uifields.h"

namespace engine {

RawImage::RawImage() { field("picture", picture); }

}  // namespace engine
