/*
 * Creates scenery boxes, markers and UI pieces under a parent the caller chooses, and returns them
 * for further wiring. The larger helpers build on the smaller ones: a solid is a block with a
 * shape, and banners, panel contents, the pause button and the slider start from uiObject, which
 * guarantees a RectTransform. Banners and overlay panels are returned inactive, so something else
 * has to show them.
 */
#include "scenes/levelbuilders.h"

#include "engine/physics/boxcollider.h"
#include "engine/reflection/textvalue.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/visual/shape.h"
#include "scenes/contenttable.h"
#include "scenes/hudlayout.h"

using namespace engine;

namespace levelbuilders {

// Turns two corners into a centre and a size: (0, 0, 0) and (4, 2, 6) give a box of size (4, 2, 6)
// centred at (2, 1, 3). Each part of `min` must not exceed that of `max`, or the size turns
// negative.
SceneObject* block(Scene& scene, const char* name, Vec3 min, Vec3 max, Transform* parent) {
    SceneObject* o = scene.createObject(name, parent);
    o->transform().setPosition((min + max) * 0.5f);
    o->addComponent<BoxCollider>()->setSize(max - min);
    return o;
}

SceneObject* solid(Scene& scene, const char* name, Vec3 min, Vec3 max, Transform* parent, const char* material) {
    SceneObject* o = block(scene, name, min, max, parent);
    auto* shape = o->addComponent<Shape>();
    // The same extent as the collider, so what is seen and what is hit agree.
    shape->size = max - min;
    shape->material = material;
    return o;
}

SceneObject* marker(Scene& scene, const std::string& name, Vec3 at, Quat rotation, Transform* parent) {
    SceneObject* o = scene.createObject(name, parent);
    o->transform().setPosition(at);
    o->transform().setRotation(rotation);
    return o;
}

SceneObject* uiObject(Scene& scene, const std::string& name, Transform* parent, Vec2 size) {
    SceneObject* o = scene.createObject(name, parent);
    o->addComponent<RectTransform>()->sizeDelta = size;
    return o;
}

SceneObject* hiddenBanner(Scene& scene, const std::string& name, Transform* parent, const std::string& label) {
    SceneObject* o = uiObject(scene, name, parent, {600, 120});
    o->addComponent<Text>()->text = label;
    o->setActive(false);
    return o;
}

Transform* ownCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    SceneObject* o = scene.createObject(name);
    o->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return &o->transform();
}

OverlayPanel overlayPanel(Scene& scene, const std::string& name, Transform* parent, float alpha) {
    OverlayPanel out;
    out.panel = scene.createObject(name, parent);
    auto* rect = out.panel->addComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    // With the anchors on opposite corners, a zero sizeDelta makes the panel exactly as large as
    // its parent at any aspect.
    rect->sizeDelta = {0, 0};
    out.panel->addComponent<Image>()->colour = Colour::black().withAlpha(alpha);
    out.panel->addComponent<ModalOverlay>();
    out.content = &uiObject(scene, "Content", &out.panel->transform(), kPanelContentSize)->transform();
    out.panel->setActive(false);
    return out;
}

SliderRange sensitivityRange() {
    const SliderRange builtIn{1.0f, 10.0f};
    const ContentTable slider = ContentTable::named("gameplay").at("sensitivitySlider");
    const SliderRange range{slider.number("min", builtIn.min), slider.number("max", builtIn.max)};
    // The pair is judged after the fallbacks are filled in, and replaced as a whole. A table with
    // only a min of 12 is checked as 12 to 10, reported, and answered with 1 to 10; equal ends are
    // refused too.
    if (range.min < range.max) return range;
    slider.report("min should be below max; the built-in " + engine::formatFloat(builtIn.min) + " to " +
                  engine::formatFloat(builtIn.max) + " is used");
    return builtIn;
}

SceneObject* pauseButton(Scene& scene, Transform* canvas, Component& target, const char* op) {
    SceneObject* o = uiObject(scene, "PauseButton", canvas, hudlayout::kPauseButtonSize);
    // Present without a check because uiObject has just added it.
    auto* rect = o->getComponent<RectTransform>();
    rect->anchorMin = hudlayout::kRightTop;
    rect->anchorMax = hudlayout::kRightTop;
    rect->setAnchoredPosition(hudlayout::kPauseButton);
    o->addComponent<Image>()->colour = Colour{0.15f, 0.2f, 0.3f, 0.9f};
    o->addComponent<Button>()->addListener(target, op);
    SceneObject* label = uiObject(scene, "Label", &o->transform(), hudlayout::kPauseButtonSize);
    label->addComponent<Text>()->text = "II";
    return o;
}

Slider* sensitivitySlider(Scene& scene, Transform* pausePanel) {
    // Caption and slider sit 170 and 230 below their anchor point, the caption above the bar.
    SceneObject* caption = uiObject(scene, "SensitivityCaption", pausePanel, {600, 50});
    caption->getComponent<RectTransform>()->setAnchoredPosition({0, -170});
    caption->addComponent<Text>()->text = "LOOK SENSITIVITY";
    SceneObject* o = uiObject(scene, "SensitivitySlider", pausePanel, {600, 40});
    o->getComponent<RectTransform>()->setAnchoredPosition({0, -230});
    auto* slider = o->addComponent<Slider>();
    const SliderRange look = sensitivityRange();
    // Only the range is set here; the slider's value is left to the caller's side.
    slider->setRange(look.min, look.max);
    return slider;
}

}  // namespace levelbuilders
