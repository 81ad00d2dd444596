#include "engine/ui/rawimage.h"

#include "engine/ui/uifields.h"

namespace engine {

RawImage::RawImage() { fields().add(pictureField("picture", picture)); }

}  // namespace engine
