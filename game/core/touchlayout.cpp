/*
 * Places the touch controls from the scene's own layout or from the player's saved one. capture()
 * records the scene's values, apply() supplies the screen size and density, and layOut() then
 * writes the rectangles and picture alphas. Saved places are stored unmirrored; the left-handed
 * flip happens only in layOut(). capture() has to run before the controls are moved, since it
 * takes what it finds as the scene's layout.
 */
#include "game/core/touchlayout.h"

#include <algorithm>

#include "engine/objects/sceneobject.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controlbutton.h"
#include "engine/ui/hittest.h"
#include "engine/ui/uilayout.h"
#include "game/core/savedkeys.h"

using namespace engine;

namespace touchlayout {

float smallestSide(float dpi, float pixelsPerUnit) {
    // Zero means no minimum: atLeast() then returns the size unchanged. For 10 mm at 254 dpi and 2
    // pixels per unit the result is 50 units.
    if (dpi <= 0 || pixelsPerUnit <= 0) return 0;
    return kSmallestMillimetres / kMillimetresPerInch * dpi / pixelsPerUnit;
}

Vec2 atLeast(Vec2 size, float smallest) {
    const float shorter = std::min(size.x, size.y);
    if (shorter <= 0 || shorter >= smallest) return size;
    // Both sides grow by one factor to keep the shape: 40 x 80 with a minimum of 50 becomes 50 x
    // 100.
    return size * (smallest / shorter);
}

Vec2 keepInside(Vec2 centre, Vec2 size, Vec2 canvas) {
    auto axis = [](float c, float side, float span) {
        if (span <= 0) return 0.5f;
        const float half = side / 2 / span;
        // A control as wide as the canvas or wider is centred; past this point the clamp's low end
        // is below its high end. A side of 200 on a span of 1000 keeps the centre within 0.1 to
        // 0.9.
        if (half >= 0.5f) return 0.5f;
        return std::clamp(c, half, 1 - half);
    };
    return {axis(centre.x, size.x, canvas.x), axis(centre.y, size.y, canvas.y)};
}

bool leftHanded() { return SavedKeys::LeftHanded.read() == 1; }
void setLeftHanded(bool on) { SavedKeys::LeftHanded.write(on ? 1 : 0); }

namespace {

// A control shown later (running, peek fire) has not met its pointer events yet: its control
// button says what it is.
bool isControl(const SceneObject& o) {
    // Differing anchors mean a rectangle that stretches with its parent, which a single centre and
    // size cannot describe.
    const auto* rect = o.getComponent<RectTransform>();
    return rect && rect->anchorMin == rect->anchorMax && (isWidget(o) || o.getComponent<ControlButton>());
}

// The x key stands for all four: setPlace() writes them together and reset() deletes them
// together.
bool saved(const std::string& name) { return SavedKeys::touchControlX(name).present(); }

}  // namespace

void ControlSet::capture(SceneObject& parent) {
    controls_.clear();
    if (auto* canvas = parent.getComponentInParent<Canvas>()) reference_ = canvas->referenceSize;
    for (Transform* t : parent.transform().children()) {
        SceneObject& o = t->object();
        if (!isControl(o)) continue;
        const auto* r = o.getComponent<RectTransform>();
        Control* group = nullptr;
        // Objects lying exactly on each other form one control and move together; the first one's
        // name is used for the saved keys.
        for (Control& c : controls_)
            if (c.anchor == r->anchorMin && c.position == r->anchoredPosition() && c.size == r->sizeDelta) group = &c;
        if (!group) {
            group = &controls_.emplace_back();
            group->name = o.name;
            group->anchor = r->anchorMin;
            group->pivot = r->pivot;
            group->size = r->sizeDelta;
            group->position = r->anchoredPosition();
        }
        group->rects.emplace_back(o.getComponent<RectTransform>());
        if (auto* g = o.getComponent<Graphic>()) {
            group->pictures.emplace_back(g);
            // The scene's alpha is kept so that layOut() scales from it each time and repeated
            // layouts do not fade the picture further. The two lists share their indices.
            group->alphas.push_back(g->colour.a);
        }
    }
}

Place ControlSet::homePlace(const Control& c) const {
    const float s = canvasScale(reference_, width_, height_);
    const Vec2 canvas{static_cast<float>(width_) / s, static_cast<float>(height_) / s};
    // Centre in canvas units from the bottom left. On a width of 1000, anchor 1, position -100,
    // pivot 1 and size 100 give 1000 - 100 - 50 = 850, so 0.85.
    const Vec2 centre = scale(c.anchor, canvas) + c.position + scale(Vec2{0.5f, 0.5f} - c.pivot, c.size);
    Place p;
    if (canvas.x > 0 && canvas.y > 0) p.centre = {centre.x / canvas.x, centre.y / canvas.y};
    return p;
}

Place ControlSet::place(const Control& c) const {
    if (!saved(c.name)) return homePlace(c);
    return {{SavedKeys::touchControlX(c.name).read(), SavedKeys::touchControlY(c.name).read()},
            SavedKeys::touchControlSize(c.name).read(),
            SavedKeys::touchControlOpacity(c.name).read()};
}

void ControlSet::setPlace(const Control& c, const Place& p) {
    // The keys clamp what they store, and layOut() reads it back, so the control shows the clamped
    // place. The centre given here must be the unmirrored one.
    SavedKeys::touchControlX(c.name).write(p.centre.x);
    SavedKeys::touchControlY(c.name).write(p.centre.y);
    SavedKeys::touchControlSize(c.name).write(p.size);
    SavedKeys::touchControlOpacity(c.name).write(p.opacity);
    layOut(c);
}

void ControlSet::reset() {
    for (const Control& c : controls_) {
        for (const auto& key : {SavedKeys::touchControlX(c.name), SavedKeys::touchControlY(c.name),
                                SavedKeys::touchControlSize(c.name), SavedKeys::touchControlOpacity(c.name)})
            engine::Store::deleteKey(key.text);
    }
    // Keys and hand are cleared before the layout below, which reads both from the store.
    setLeftHanded(false);
    for (const Control& c : controls_) layOut(c);
}

void ControlSet::apply(int width, int height, float dpi) {
    width_ = width;
    height_ = height;
    dpi_ = dpi;
    for (const Control& c : controls_) layOut(c);
}

void ControlSet::layOut(const Control& c) {
    const bool mirrored = leftHanded();
    if (!saved(c.name)) {
        // The scene's place, anchored as the scene anchors it, so it follows every screen shape.
        for (const auto& ref : c.rects) {
            RectTransform* r = ref.get();
            if (!r) continue;
            // Mirroring flips anchor, pivot and offset together: anchor 1 with offset -100 becomes
            // anchor 0 with offset 100, the same distance from the other edge.
            r->anchorMin = r->anchorMax = mirrored ? Vec2{1 - c.anchor.x, c.anchor.y} : c.anchor;
            r->pivot = mirrored ? Vec2{1 - c.pivot.x, c.pivot.y} : c.pivot;
            r->sizeDelta = c.size;
            r->setAnchoredPosition(mirrored ? Vec2{-c.position.x, c.position.y} : c.position);
        }
        for (size_t i = 0; i < c.pictures.size(); ++i)
            if (Graphic* g = c.pictures[i].get()) g->colour.a = c.alphas[i];
        return;
    }
    // A saved place is in fractions and needs a screen size to be worked out; without one the
    // control stays as it is.
    if (width_ <= 0 || height_ <= 0) return;
    const float s = canvasScale(reference_, width_, height_);
    const Vec2 canvas{static_cast<float>(width_) / s, static_cast<float>(height_) / s};
    Place p = place(c);
    if (mirrored) p.centre.x = 1 - p.centre.x;
    // The player's size, never under 10 mm on this screen, and wholly on it.
    const Vec2 size = atLeast(c.size * p.size, smallestSide(dpi_, s));
    // Comes after the size is final, because enlarging a small control can push its edge off the
    // screen.
    const Vec2 centre = keepInside(p.centre, size, canvas);
    for (const auto& ref : c.rects) {
        RectTransform* r = ref.get();
        if (!r) continue;
        // With both anchors on the centre, a middle pivot and no offset, the fraction alone fixes
        // the position.
        r->anchorMin = r->anchorMax = centre;
        r->pivot = {0.5f, 0.5f};
        r->sizeDelta = size;
        r->setAnchoredPosition({0, 0});
    }
    for (size_t i = 0; i < c.pictures.size(); ++i)
        if (Graphic* g = c.pictures[i].get()) g->colour.a = c.alphas[i] * p.opacity;
}

const ControlSet::Control* ControlSet::find(const SceneObject* o) const {
    for (const Control& c : controls_)
        for (const auto& r : c.rects)
            if (r && &r->object() == o) return &c;
    return nullptr;
}

}  // namespace touchlayout
