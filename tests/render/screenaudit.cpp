/*
 * Examines one drawn screen and returns its problems as sentences. The engine's layout gives the
 * press targets and the text layout gives the inked blocks, and both are first cleared of what a
 * modal overlay covers; the survivors are then checked for running off the screen and for
 * overlapping. Last, the two lists are joined to measure each button's label against the colours
 * actually drawn. Scene, frame and UI list therefore have to describe the same moment at the same
 * size.
 */
#include "screenaudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/objects/sceneobject.h"
#include "engine/ui/button.h"
#include "engine/ui/hittest.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/text.h"
#include "engine/ui/uilayout.h"
#include "render/textlayout.h"
#include "support/contrast.h"

namespace screenaudit {

using engine::Colour;
using engine::PixelRect;
using engine::SceneObject;

namespace {

// Walks up through the parents and puts each name in front, as in Canvas/Panel/Button. A null
// object gives "?".
std::string pathOf(const SceneObject* o) {
    std::string p = o ? o->name : "?";
    for (const engine::Transform* t = o ? o->transform().parent() : nullptr; t; t = t->parent())
        p = t->object().name + "/" + p;
    return p;
}

// An object counts as within itself, and a null object is within nothing.
bool isWithin(const SceneObject* o, const SceneObject* ancestor) {
    for (const engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (&t->object() == ancestor) return true;
    return false;
}

// Rectangles that do not meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 30
// give 10 - 20 = -10, held at 0. Without that, two negative sides would multiply to a positive
// area.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
float area(const PixelRect& r) { return r.width * r.height; }

std::string size(const PixelRect& r) {
    char b[64];
    std::snprintf(b, sizeof b, "%.0fx%.0f at (%.0f, %.0f)", r.width, r.height, r.x, r.y);
    return b;
}

// The overlay whose rectangle holds the object, when the object is not its own.
const SceneObject* overlayOver(const SceneObject* hit, const SceneObject* o) {
    // The nearest enabled overlay above the hit object decides. If `o` belongs to that overlay
    // too, it is not covered, and overlays further up are not asked.
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        const SceneObject& a = t->object();
        if (auto* m = a.getComponent<engine::ModalOverlay>(); m && m->enabled()) return isWithin(o, &a) ? nullptr : &a;
    }
    return nullptr;
}

using testing_support::relativeLuminance;

// Coordinates are held inside the frame, so a point on the right edge of a 320-pixel picture reads
// column 319. The bytes lie row by row, three to a pixel.
Colour pixel(const engine::ScreenFrame& f, float fx, float fy) {
    int x = std::clamp(static_cast<int>(fx), 0, f.width - 1), y = std::clamp(static_cast<int>(fy), 0, f.height - 1);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)) * 3;
    return Colour::fromBytes(f.rgb[i], f.rgb[i + 1], f.rgb[i + 2]);
}

// What lies behind a button's label: the commonest of four samples inside its corners.
Colour backgroundOf(const engine::ScreenFrame& f, const PixelRect& r) {
    // On a 200 by 50 button the samples lie 24 pixels in from the sides and 9 from the top and
    // bottom, away from the border and from a centred label.
    const float ix = r.width * 0.12f, iy = r.height * 0.18f;
    Colour s[4] = {pixel(f, r.x + ix, r.y + iy), pixel(f, r.x + r.width - ix, r.y + iy),
                   pixel(f, r.x + ix, r.y + r.height - iy), pixel(f, r.x + r.width - ix, r.y + r.height - iy)};
    // Sorted by luminance, the second darkest is taken. When three samples agree, the odd one
    // lands first or last and is never chosen; with two pairs the darker pair wins.
    std::sort(std::begin(s), std::end(s),
              [](Colour a, Colour b) { return relativeLuminance(a) < relativeLuminance(b); });
    return s[1];
}

// The colour that see-through ink shows on an opaque ground: white at alpha 0.25 over black gives
// a grey of 0.25. Contrast has to be measured on this mixture, since faded ink stands out less.
Colour over(Colour ink, Colour back) {
    float a = std::clamp(ink.a, 0.0f, 1.0f);
    return {ink.r * a + back.r * (1 - a), ink.g * a + back.g * (1 - a), ink.b * a + back.b * (1 - a), 1};
}

// The object is borrowed from the scene, and the ink is already cut to the item's clip rectangle.
struct ShownText {
    const SceneObject* source;
    std::string text;
    PixelRect ink;
};

}  // namespace


Findings inspect(const engine::Scene& scene, render::FontAtlas& atlas, const engine::ScreenFrame& frame,
                 const render::UiList& ui) {
    Findings out;
    const PixelRect screen{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
    const engine::UiLayout layout = engine::layoutUi(scene, frame.width, frame.height);
    struct PressTarget {
        const SceneObject* object;
        PixelRect rect;
    };
    // Overlays are collected along with the pressable widgets, since they take part in the same
    // checks; canvases are left out. The rectangle is the visible part of the node.
    std::vector<PressTarget> targets;
    for (const engine::UiNode& n : layout.nodes)
        if (!n.canvas && (engine::takesPresses(*n.object) || engine::isOverlay(*n.object)))
            targets.push_back({n.object, n.visible()});
    // May give null where nothing is hit; overlayOver accepts that and reports no overlay.
    auto hitAt = [&](float x, float y) -> const SceneObject* { return engine::hitTest(layout, x, y).object; };

    // Pressable widgets that no overlay covers: a finger meets them, or whatever lies over them.
    std::vector<const PressTarget*> reachable;
    // The list holds pointers into targets, so nothing may be added to targets from here on.
    for (const PressTarget& t : targets) {
        if (area(t.rect) < 1) continue;
        // The middle of the widget stands for the whole: if the hit there belongs to an overlay
        // the widget is not part of, the widget is dropped from the later checks as well.
        if (overlayOver(hitAt(t.rect.x + t.rect.width / 2, t.rect.y + t.rect.height / 2), t.object)) continue;
        reachable.push_back(&t);
        // The areas may differ by up to one square pixel, so rounding in the layout is not
        // reported.
        if (area(intersect(t.rect, screen)) + 1 < area(t.rect))
            out.problems.push_back(pathOf(t.object) + " runs off the screen (" + size(t.rect) + ")");
    }
    for (size_t i = 0; i < reachable.size(); ++i)
        for (size_t j = i + 1; j < reachable.size(); ++j) {
            const PressTarget& a = *reachable[i];
            const PressTarget& b = *reachable[j];
            // A widget inside another lies on it by design, as a button does on its overlay, so
            // such pairs are not compared. Starting j after i takes each pair once.
            if (isWithin(a.object, b.object) || isWithin(b.object, a.object)) continue;
            if (area(intersect(a.rect, b.rect)) > 1)
                out.problems.push_back("pressable " + pathOf(a.object) + " (" + size(a.rect) + ") overlaps " +
                                       pathOf(b.object) + " (" + size(b.rect) + ")");
        }

    // Texts as drawn: their inked block, unless an overlay covers them.
    std::vector<ShownText> texts;
    for (const render::UiItem& item : ui.items) {
        if (item.kind != render::UiItem::Kind::Text || !item.source) continue;
        const render::TextBlock block = render::layoutTextBlock(atlas, item);
        const PixelRect ink = block.ink;
        if (area(intersect(ink, item.clip)) < 1) continue;  // scrolled out of its strip
        if (overlayOver(hitAt(ink.x + ink.width / 2, ink.y + ink.height / 2), item.source)) continue;
        std::string words;
        for (const render::TextSpan& s : item.spans) words += s.text;
        // A text gets at most one of these two reports, and either way it goes on to the overlap
        // check below.
        if (block.overflows)
            out.problems.push_back("text \"" + words + "\" of " + pathOf(item.source) + " does not fit its " +
                                   size(item.rect) + " (needs " + size(ink) + ")");
        else if (area(intersect(ink, screen)) + 1 < area(ink))
            out.problems.push_back("text \"" + words + "\" of " + pathOf(item.source) + " runs off the screen");
        texts.push_back({item.source, words, intersect(ink, item.clip)});
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].source != texts[j].source && area(intersect(texts[i].ink, texts[j].ink)) > 1)
                out.problems.push_back("text \"" + texts[i].text + "\" of " + pathOf(texts[i].source) + " overlaps \"" +
                                       texts[j].text + "\" of " + pathOf(texts[j].source));

    // Labels against their buttons, as drawn.
    for (const PressTarget* t : reachable) {
        // Overlays and other press targets without a Button have no label to judge.
        if (!t->object->getComponent<engine::Button>()) continue;
        for (const ShownText& label : texts) {
            if (!isWithin(label.source, t->object)) continue;
            const engine::Text* text = label.source->getComponent<engine::Text>();
            if (!text) continue;
            const Colour back = backgroundOf(frame, t->rect);
            // The text's current visible alpha is used, so a label that is partly faded is judged
            // as it appears.
            const double ratio =
                testing_support::contrastRatio(over(text->colour.withAlpha(text->visibleAlpha()), back), back);
            if (ratio < kLeastContrast) {
                char b[32];
                std::snprintf(b, sizeof b, "%.2f", ratio);
                out.problems.push_back("label \"" + label.text + "\" of " + pathOf(t->object) +
                                       " hardly stands out (contrast " + b + ")");
            }
            // One label is judged for each button: the first text in drawing-list order that lies
            // within it and has a Text component.
            break;
        }
    }
    return out;
}

}  // namespace screenaudit
