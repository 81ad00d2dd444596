// Layout of a UI object relative to its parent rectangle (the nearest
// RectTransform above it, else the canvas): anchors as fractions of the
// parent, a pivot as a fraction of itself, a size added to the anchor span,
// and the anchored position, which is the object's local position (x, y).
#pragma once
#include "engine/objects/component.h"
#include "engine/ui/vec2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
    constexpr bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
    FPS_COMPONENT(RectTransform)
public:
    static const FieldTable& publishedFields();

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    // Backed by the transform's local position; setting it keeps z.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // The parent rectangle, in canvas units (the canvas reference size when
    // there is no RectTransform above).
    Rect parentRect() const;
    // Where this object sits on its canvas, in canvas units.
    Rect canvasRect() const;
    Vec2 size() const;
};

}  // namespace engine
