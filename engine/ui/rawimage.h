// A full texture on the UI (the pain flash, a screenshot preview): a picture,
// a colour and the alpha fade of Graphic.
#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"

namespace engine {

class RawImage : public Graphic {
    FPS_COMPONENT(RawImage)
public:
    static const FieldTable& publishedFields();

    Picture picture;
};

}  // namespace engine
