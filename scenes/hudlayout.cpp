/*
 * Writes positions and sizes into an object's RectTransform, adding one if it is missing, so both
 * functions also work on plain objects and can be called again to move a piece.
 */
#include "scenes/hudlayout.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/recttransform.h"

namespace hudlayout {

void place(engine::SceneObject& o, Vec2 at, Vec2 size) {
    auto* rect = o.getComponent<engine::RectTransform>();
    if (!rect) rect = o.addComponent<engine::RectTransform>();
    rect->anchorMin = kMiddle;
    rect->anchorMax = kMiddle;
    rect->sizeDelta = size;
    rect->setAnchoredPosition(at);
}

void stretch(engine::SceneObject& o, const Stretch& s) {
    auto* rect = o.getComponent<engine::RectTransform>();
    if (!rect) rect = o.addComponent<engine::RectTransform>();
    rect->anchorMin = s.anchorMin;
    rect->anchorMax = s.anchorMax;
    rect->pivot = {0.5f, 0.5f};
    // For kLookMiddle this gives a width of -595 - 430 = -1025, meaning 1025 less than the
    // anchored span, and a centre shifted by (430 - 595) / 2 = -82.5.
    rect->sizeDelta = s.offsetMax - s.offsetMin;
    rect->setAnchoredPosition((s.offsetMin + s.offsetMax) * 0.5f);
}

}  // namespace hudlayout
