/*
 * Scrolling is an offset of the content's anchored position: scrollBy reads it, adds the allowed
 * part of the drag and writes it back. With no content set, writes do nothing.
 */
#include "engine/ui/scrollrect.h"

namespace engine {

const FieldTable& ScrollRect::publishedFields() {
    using C = ScrollRect;
    static const FieldTable table = publish<C>({
        {Selectable::publishedFields()},
        FPS_FIELD(C, horizontal),
        FPS_FIELD(C, vertical),
    });
    return table;
}

Vec2 ScrollRect::contentPosition() const {
    RectTransform* c = content.get();
    return c ? c->anchoredPosition() : Vec2{};
}

void ScrollRect::setContentPosition(Vec2 p) {
    if (RectTransform* c = content.get()) c->setAnchoredPosition(p);
}

void ScrollRect::scrollBy(Vec2 delta) {
    // Only drags depend on usable(); setContentPosition moves the content regardless.
    if (!usable()) return;
    Vec2 d{horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f};
    setContentPosition(contentPosition() + d);
}

}  // namespace engine
