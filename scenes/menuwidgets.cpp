/*
 * Builds menu widgets in layers, each helper adding one thing to the one below. An object with a
 * rect becomes a panel with an image or a label with a text, and a panel becomes a button, with or
 * without a bound operation. Objects belong to the scene and hang under the given parent; the
 * returned pointers are for further wiring.
 */
#include "scenes/menuwidgets.h"

#include "engine/objects/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace menuwidgets {

namespace {

constexpr Colour kButtonColour = Colour::fromBytes(40, 70, 120, 230);

}  // namespace

SceneObject* box(Scene& scene, const std::string& name, Transform* parent, Place at) {
    SceneObject* o = scene.createObject(name, parent);
    auto* rect = o->addComponent<RectTransform>();
    rect->anchorMin = at.anchor;
    rect->anchorMax = at.anchor;
    // The pivot follows the anchor, so an offset of zero in a corner keeps the widget inside its
    // parent.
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

Button* plainButton(Scene& scene, const std::string& name, Transform* parent, Place at, const std::string& caption) {
    SceneObject* o = panel(scene, name, parent, at, kButtonColour);
    auto* b = o->addComponent<Button>();
    // The caption fills the button; an empty one creates no object at all.
    if (!caption.empty()) label(scene, "Caption", &o->transform(), {{0.5f, 0.5f}, {0, 0}, at.size}, caption, 32);
    return b;
}

Button* button(Scene& scene, const std::string& name, Transform* parent, Place at, const std::string& caption,
               Component& target, const std::string& op, Value arg) {
    Button* b = plainButton(scene, name, parent, at, caption);
    b->addListener(target, op, std::move(arg));
    return b;
}

}  // namespace menuwidgets
