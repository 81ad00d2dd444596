/*
 * Builds the menu's widgets in layers, each helper adding to what a simpler one returns: box makes
 * the laid-out object, panel puts an image on it, and plainButton adds a button and an optional
 * caption to a panel. Objects are created in the scene passed in, and callers get plain pointers
 * to wire further. stretch can be run on a finished object to swap its fixed size for one that
 * follows the parent, which is how page, overlay and caption are made.
 */
#include "scenes/menuwidgets.h"

#include "engine/objects/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace menuwidgets {

namespace {

constexpr Colour kButtonColour = Colour::fromBytes(40, 70, 120, 230);
constexpr Colour kBackdropColour = Colour::fromBytes(0, 0, 0, 110);

}  // namespace

SceneObject* box(Scene& scene, const std::string& name, Transform* parent, Place at) {
    SceneObject* o = scene.createObject(name, parent);
    auto* rect = o->addComponent<RectTransform>();
    rect->anchorMin = at.anchor;
    rect->anchorMax = at.anchor;
    // With the pivot at the anchor, the offset moves the matching corner or edge: kCloseButton,
    // anchored at (1, 1) with offset (-20, -20), has its top right corner 20 units inside the
    // parent's.
    rect->pivot = at.anchor;
    rect->sizeDelta = at.size;
    rect->setAnchoredPosition(at.offset);
    return o;
}

SceneObject* panel(Scene& scene, const std::string& name, Transform* parent, Place at, Colour colour) {
    SceneObject* o = box(scene, name, parent, at);
    o->addComponent<Image>()->colour = colour;
    return o;
}

Text* label(Scene& scene, const std::string& name, Transform* parent, Place at, const std::string& text, int fontSize) {
    Text* t = box(scene, name, parent, at)->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
}

void stretch(SceneObject* o, float left, float bottom, float right, float top) {
    auto* rect = o->getComponent<RectTransform>();
    if (!rect) rect = o->addComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    // With the anchors on the parent's corners, the size is a difference from the parent's. A top
    // inset of 110 gives {0, -110} and an offset of -55, so 1080 units become 970 with the bottom
    // edge still flush.
    rect->sizeDelta = {-(left + right), -(bottom + top)};
    rect->setAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

SceneObject* page(Scene& scene, const std::string& name, Transform* parent, Colour colour) {
    // kCentred is only a starting place, since stretch overwrites all of it.
    SceneObject* o = panel(scene, name, parent, kCentred, colour);
    stretch(o, 0, 0, 0, kTopBarHeight);
    return o;
}

Overlay overlay(Scene& scene, const std::string& name, Transform* parent, Vec2 size, Colour colour, float topInset) {
    Overlay out;
    out.backdrop = panel(scene, name, parent, kCentred, kBackdropColour);
    stretch(out.backdrop, 0, 0, 0, topInset);
    // The backdrop's own tint does the dimming.
    out.backdrop->addComponent<ModalOverlay>()->dimBehind = false;
    out.window = panel(scene, "Window", &out.backdrop->transform(), {{0.5f, 0.5f}, {0, 0}, size}, colour);
    return out;
}

Text* caption(Scene& scene, const std::string& name, SceneObject& parent, const std::string& text, int fontSize) {
    Text* t = label(scene, name, &parent.transform(), kCentred, text, fontSize);
    stretch(&t->object());
    return t;
}

Button* plainButton(Scene& scene, const std::string& name, Transform* parent, Place at, const std::string& text) {
    SceneObject* o = panel(scene, name, parent, at, kButtonColour);
    auto* b = o->addComponent<Button>();
    if (!text.empty()) caption(scene, "Caption", *o, text);
    return b;
}

Button* button(Scene& scene, const std::string& name, Transform* parent, Place at, const std::string& caption,
               Component& target, const std::string& op, Value arg) {
    Button* b = plainButton(scene, name, parent, at, caption);
    b->addListener(target, op, std::move(arg));
    return b;
}

}  // namespace menuwidgets
