/*
 * Recomputes the anchored positions of the active children every frame, so the column closes up
 * when an entry goes.
 */
#include "packages/killfeed/stackedentries.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/recttransform.h"

namespace killfeed {

const engine::FieldTable& StackedEntries::publishedFields() {
    using C = StackedEntries;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, spacing),
    });
    return table;
}

void StackedEntries::lateUpdate() {
    auto* panel = getComponent<engine::RectTransform>();
    // A panel 200 high with spacing 44 puts the rows at 78, 34 and -10; without a panel rect they
    // start at 0.
    const float top = panel ? panel->sizeDelta.y * 0.5f - spacing * 0.5f : 0.0f;
    int row = 0;
    for (engine::Transform* child : transform().children()) {
        if (!child->object().activeSelf()) continue;
        if (auto* rect = child->object().getComponent<engine::RectTransform>())
            rect->setAnchoredPosition({0, top - spacing * static_cast<float>(row)});
        // An active child without a rect still uses up a row.
        ++row;
    }
}

}  // namespace killfeed
