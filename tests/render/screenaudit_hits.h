// The widgets that take presses on a screen of width x height pixels, in drawing order (the
// last one on top), each with the rectangle a finger reaches it in.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/scrollrect.h"
#include "engine/ui/selectable.h"
#include "render/uireader.h"

namespace screenaudit {

// `object` is borrowed from the scene, so a target must not outlive it. `rect` is in pixels with y
// running down from the top and is already clipped, so a widget scrolled wholly out of view is
// still listed, with a width or height of zero.
struct PressTarget {
    const engine::SceneObject* object = nullptr;
    render::PixelRect rect;
};

namespace hitsdetail {
// One live, working component of the three kinds is enough, and the first match returns, so an
// object with several of them still becomes a single target.
inline bool takesPresses(const engine::SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->alive()) continue;
        if (auto* s = dynamic_cast<const engine::Selectable*>(c.get()); s && s->usable()) return true;
        if (auto* p = dynamic_cast<const engine::PointerEvents*>(c.get()); p && p->isActiveAndEnabled()) return true;
        if (auto* m = dynamic_cast<const engine::ModalOverlay*>(c.get()); m && m->isActiveAndEnabled()) return true;
    }
    return false;
}
// The sizes are held at zero because rectangles that miss each other would otherwise come out
// negative: spans 0 to 100 and 150 to 200 give x0 = 150 and x1 = 100, hence width 0.
inline render::PixelRect clipTo(const render::PixelRect& a, const render::PixelRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
// An object is pushed before its children, which keeps the list in drawing order. `clip` is passed
// by value, so what a scroll view cuts off applies to its own subtree and not to its siblings. An
// object without a RectTransform hands its parent's rectangle on.
inline void visit(const engine::SceneObject& o, const engine::Rect& parent, render::PixelRect clip, float scale,
                  float height, std::vector<PressTarget>& out) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    engine::Rect r = parent;
    if (auto* rt = o.getComponent<engine::RectTransform>()) r = render::layoutRect(*rt, parent);
    // Layout counts canvas units up from the bottom, pixels count down from the top. With scale 2
    // and height 720, a rectangle at y 10 and 20 high gets top 720 - 60 = 660 and height 40.
    render::PixelRect px{r.x * scale, height - (r.y + r.height) * scale, r.width * scale, r.height * scale};
    if (takesPresses(o)) out.push_back({&o, clipTo(px, clip)});
    // Narrowed only after the push above, so the scroll view's own target is cut by the views
    // around it and not by itself.
    if (auto* scroll = o.getComponent<engine::ScrollRect>(); scroll && scroll->enabled()) clip = clipTo(clip, px);
    for (engine::Transform* ch : o.transform().children()) visit(ch->object(), r, clip, scale, height, out);
}
}  // namespace hitsdetail

inline std::vector<PressTarget> pressTargets(const engine::Scene& scene, int width, int height) {
    std::vector<const engine::Canvas*> canvases;
    for (const engine::Canvas* c : scene.findObjectsOfType<engine::Canvas>()) {
        if (!c->enabled()) continue;
        // A canvas below another one is reached by the walk of the outer canvas; starting from it
        // as well would list its widgets twice.
        bool nested = false;
        for (const engine::Transform* p = c->transform().parent(); p; p = p->parent())
            if (p->object().getComponent<engine::Canvas>()) nested = true;
        if (!nested) canvases.push_back(c);
    }
    // The sort has to be stable: canvases with equal `sortingOrder` keep the order the scene gave
    // them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<PressTarget> out;
    for (const engine::Canvas* c : canvases) {
        // `s` is pixels per canvas unit, so the root is the screen divided by it: at s = 2, 1280 x
        // 720 pixels make a root of 640 x 360 units.
        float s = render::canvasScale(c->referenceSize, width, height);
        engine::Rect root{0, 0, static_cast<float>(width) / s, static_cast<float>(height) / s};
        render::PixelRect all{0, 0, static_cast<float>(width), static_cast<float>(height)};
        for (engine::Transform* ch : c->transform().children())
            hitsdetail::visit(ch->object(), root, all, s, static_cast<float>(height), out);
    }
    return out;
}

}  // namespace screenaudit
