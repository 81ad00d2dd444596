/*
 * Turns anchors, pivot, size and position into a rectangle on the canvas. canvasRect takes its
 * frame from parentRect, which asks the nearest RectTransform above for its own canvasRect, so the
 * calls climb the hierarchy until a Canvas or the root ends them. Nothing is cached here: a moved
 * ancestor shows in the next call.
 */
#include "engine/ui/recttransform.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/uifields.h"

namespace engine {

const FieldTable& RectTransform::publishedFields() {
    using C = RectTransform;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, anchorMin),
        FPS_FIELD(C, anchorMax),
        FPS_FIELD(C, pivot),
        FPS_FIELD(C, sizeDelta),
        {"anchoredPosition", [](const C& c) { return c.anchoredPosition(); },
         [](C& c, Vec2 p) { c.setAnchoredPosition(p); }},
    });
    return table;
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    Vec3 old = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, old.z});
}

Rect RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        // Canvas is tested first, so an object carrying both components gives the reference size
        // at the origin, not its own layout.
        if (auto* c = t->object().getComponent<Canvas>()) return {0, 0, c->referenceSize.x, c->referenceSize.y};
        if (auto* r = t->object().getComponent<RectTransform>()) return r->canvasRect();
    }
    return {0, 0, Canvas::kDefaultReferenceSize.x, Canvas::kDefaultReferenceSize.y};
}

Vec2 RectTransform::size() const {
    Rect parent = parentRect();
    Vec2 span = scale(anchorMax - anchorMin, {parent.width, parent.height});
    return span + sizeDelta;
}

Rect RectTransform::canvasRect() const {
    Rect parent = parentRect();
    Vec2 parentSize{parent.width, parent.height};
    Vec2 anchorLow = Vec2{parent.x, parent.y} + scale(anchorMin, parentSize);
    Vec2 anchorSpan = scale(anchorMax - anchorMin, parentSize);
    Vec2 sz = anchorSpan + sizeDelta;
    // With an 800 x 600 parent at the origin and the default fields at position zero, this is
    // (400, 300) and the lower-left corner (350, 250).
    Vec2 pivotAt = anchorLow + scale(anchorSpan, pivot) + anchoredPosition();
    Vec2 low = pivotAt - scale(sz, pivot);
    return {low.x, low.y, sz.x, sz.y};
}

}  // namespace engine
