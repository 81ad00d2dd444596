/*
 * Builds a flat list of UI nodes in pixels. layoutUi picks the enabled outermost canvases, sorts
 * them, and has Walker descend each one depth first, carrying the parent rectangle in canvas units
 * and the clip in pixels. Open drop-downs get their option lists in a second pass over the
 * finished nodes. Nodes point at scene objects without owning them, so a layout is good only while
 * those objects live.
 */
#include "engine/ui/uilayout.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/sceneobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/scrollrect.h"

namespace engine {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float canvasScale(Vec2 reference, int width, int height) {
    // Never returns zero, which matters because layoutUi divides by the result.
    if (reference.x <= 0 || reference.y <= 0 || width <= 0 || height <= 0) return 1.0f;
    float byWidth = static_cast<float>(width) / reference.x;
    float byHeight = static_cast<float>(height) / reference.y;
    // The geometric mean of both ratios: an 800 x 600 reference on 1600 x 600 gives 2 and 1, so
    // about 1.41.
    return std::sqrt(byWidth * byHeight);
}

// Same arithmetic as RectTransform::canvasRect, but against a given parent, so the walk can start
// from a screen-sized root. Change the two together.
Rect layoutRect(const RectTransform& rt, const Rect& parent) {
    Vec2 parentSize{parent.width, parent.height};
    Vec2 anchorLow = Vec2{parent.x, parent.y} + scale(rt.anchorMin, parentSize);
    Vec2 anchorSpan = scale(rt.anchorMax - rt.anchorMin, parentSize);
    Vec2 size = anchorSpan + rt.sizeDelta;
    Vec2 pivotAt = anchorLow + scale(anchorSpan, rt.pivot) + rt.anchoredPosition();
    Vec2 low = pivotAt - scale(size, rt.pivot);
    return {low.x, low.y, size.x, size.y};
}

namespace {

struct Walker {
    UiLayout& out;
    float scale;

    PixelRect toPixels(const Rect& r) const {
        // Flips the y axis through the top edge: at scale 2 on a 600 pixel high screen, y 10 and
        // height 50 give 600 - 120 = 480.
        return {r.x * scale, static_cast<float>(out.height) - (r.y + r.height) * scale, r.width * scale,
                r.height * scale};
    }

    void visit(SceneObject& o, const Rect& parent, PixelRect clip) {
        if (o.isDestroyed() || !o.activeInHierarchy()) return;
        Rect r = parent;
        if (auto* rt = o.getComponent<RectTransform>()) r = layoutRect(*rt, parent);
        PixelRect px = toPixels(r);
        // Pushed before the children, so they draw over it, and before the clip narrows, so a
        // scroll strip limits its children but not itself.
        out.nodes.push_back({&o, px, clip, scale, false});
        if (auto* scroll = o.getComponent<ScrollRect>(); scroll && scroll->enabled()) clip = clip.intersect(px);
        for (Transform* ch : o.transform().children()) visit(ch->object(), r, clip);
    }
};

UiOptionList optionList(Dropdown& d, const UiNode& at, int screenHeight) {
    UiOptionList list{&d, {}, {}, at.scale};
    const auto n = static_cast<float>(d.options().size());
    if (n <= 0) return list;
    const float screen = static_cast<float>(screenHeight);
    // Twenty options of 40 pixels on a 600 pixel high screen shrink to rows of 30.
    const float row = std::min(at.rect.height, screen / n);
    const float total = row * n;
    float top = at.rect.y + at.rect.height;
    // Tries below, then above, then rests on the bottom edge: a 300 pixel list for a drop-down at
    // y 250, height 40, on a 500 pixel screen fits neither way and starts at 200.
    if (top + total > screen) top = at.rect.y - total >= 0 ? at.rect.y - total : std::max(0.0f, screen - total);
    list.rect = {at.rect.x, top, at.rect.width, total};
    for (size_t i = 0; i < d.options().size(); ++i)
        list.rows.push_back({at.rect.x, top + row * static_cast<float>(i), at.rect.width, row});
    return list;
}

}  // namespace

UiLayout layoutUi(const Scene& scene, int width, int height) {
    UiLayout out;
    out.width = width;
    out.height = height;
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.findObjectsOfType<Canvas>()) {
        if (!c->enabled()) continue;
        // A canvas inside another is laid out as part of the outer one.
        bool nested = false;
        for (const Transform* p = c->transform().parent(); p; p = p->parent())
            if (p->object().getComponent<Canvas>()) nested = true;
        // A canvas above counts even when disabled, so disabling an outer canvas also leaves out
        // those inside it.
        if (!nested) canvases.push_back(c);
    }
    // Stable, so canvases of equal sortingOrder keep the order in which the scene listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const PixelRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (Canvas* c : canvases) {
        float s = canvasScale(c->referenceSize, width, height);
        Walker w{out, s};
        Rect root{0, 0, static_cast<float>(width) / s, static_cast<float>(height) / s};
        out.nodes.push_back({&c->object(), screen, screen, s, true});
        for (Transform* ch : c->transform().children()) w.visit(ch->object(), root, screen);
    }
    for (const UiNode& node : out.nodes)
        if (auto* d = node.object->getComponent<Dropdown>(); d && d->expanded() && d->usable())
            out.optionLists.push_back(optionList(*d, node, height));
    return out;
}

}  // namespace engine
