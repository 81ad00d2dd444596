// A scrolling strip: it moves its content rectangle; the renderer clips it.
#pragma once
#include "engine/objects/ref.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/selectable.h"

namespace engine {

class ScrollRect : public Selectable {
    FPS_COMPONENT(ScrollRect)
public:
    static const FieldTable& publishedFields();

    Ref<RectTransform> content{"content"};
    bool horizontal = true;
    bool vertical = true;

    // The content's anchored position (zero when no content is set).
    Vec2 contentPosition() const;
    void setContentPosition(Vec2 p);
    // A drag by `delta` canvas units, along the allowed axes only.
    void scrollBy(Vec2 delta);
};

}  // namespace engine
