/*
 * Turns a screen point into the one thing a press there reaches, walking the layout backwards
 * because what is drawn last lies on top. Option lists are asked before the nodes, then each node
 * whose visible part holds the point is tried as a widget and as an overlay. The overload for a
 * scene builds a fresh layout for a single question.
 */
#include "engine/ui/hittest.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/selectable.h"

namespace engine {

bool isWidget(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->alive()) continue;
        if (dynamic_cast<const Selectable*>(c.get()) || dynamic_cast<const PointerEvents*>(c.get())) return true;
    }
    return false;
}

bool takesPresses(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->alive()) continue;
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->usable()) return true;
        if (auto* p = dynamic_cast<const PointerEvents*>(c.get()); p && p->isActiveAndEnabled()) return true;
    }
    return false;
}

bool isOverlay(const SceneObject& o) {
    const auto* m = o.getComponent<ModalOverlay>();
    return m && m->isActiveAndEnabled();
}

UiHit hitTest(const UiLayout& layout, float x, float y) {
    for (auto list = layout.optionLists.rbegin(); list != layout.optionLists.rend(); ++list)
        for (size_t i = 0; i < list->rows.size(); ++i)
            if (list->rows[i].contains(x, y))
                return {nullptr, list->rows[i], false, list->dropdown, static_cast<int>(i)};
    for (auto it = layout.nodes.rbegin(); it != layout.nodes.rend(); ++it) {
        const PixelRect seen = it->visible();
        if (!seen.contains(x, y)) continue;
        // Asked before isOverlay, so an overlay object that takes presses itself is reported as a
        // widget. A node that is neither is passed over and the search goes on beneath it.
        if (takesPresses(*it->object)) return {it->object, seen};
        if (isOverlay(*it->object)) return {it->object, seen, true};
    }
    return {};
}

UiHit hitTest(const Scene& scene, int width, int height, float x, float y) {
    return hitTest(layoutUi(scene, width, height), x, y);
}

std::vector<const UiNode*> shownWidgetsNamed(const UiLayout& layout, const std::string& name) {
    std::vector<const UiNode*> out;
    // Unusable widgets are included, since isWidget ignores usability.
    for (const UiNode& n : layout.nodes)
        if (n.object->name == name && isWidget(*n.object) && !n.visible().empty()) out.push_back(&n);
    return out;
}

}  // namespace engine
