// The root of a piece of screen UI. Widgets are scene objects under it, so a
// panel is shown or hidden with setActive. Layout works in canvas units of
// `referenceSize`; the renderer scales that to the window.
#pragma once
#include "engine/objects/component.h"
#include "engine/ui/vec2.h"

namespace engine {

class Canvas : public Component {
    FPS_COMPONENT(Canvas)
public:
    static const FieldTable& publishedFields();

    static constexpr Vec2 kDefaultReferenceSize{1920, 1080};
    Vec2 referenceSize = kDefaultReferenceSize;
    // Higher orders draw over lower ones.
    int sortingOrder = 0;
};

}  // namespace engine
