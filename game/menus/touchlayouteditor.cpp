/*
 * Lets the player move, resize and fade the touch controls on a preview. start captures the
 * preview's controls into set_ and ties pointer and slider events to them; each edit then fetches
 * a control's place, changes it and gives it back through setPlace. Dragging works on the control
 * under the finger, the sliders on the one selected last. update lays the preview out again when
 * the screen changes.
 */
#include "game/menus/touchlayouteditor.h"

#include "engine/app/application.h"
#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"
#include "engine/reflection/value.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/core/showobject.h"

using namespace engine;

const engine::FieldTable& TouchLayoutEditor::publishedFields() {
    using C = TouchLayoutEditor;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, preview),
        FPS_FIELD(C, sizeSlider),
        FPS_FIELD(C, opacitySlider),
        FPS_FIELD(C, selectedName),
        FPS_FIELD(C, leftHandedTick),
    });
    return table;
}

TouchLayoutEditor::TouchLayoutEditor() {
    operation("ResetLayout", [this](const Value&) { ResetLayout(); });
    operation("LeftHandedButton", [this](const Value&) { LeftHandedButton(); });
}

void TouchLayoutEditor::start() {
    if (!preview) return;
    set_.capture(*preview);
    for (const auto& c : set_.controls()) {
        // The listeners keep their own copy of the name and look the control up again at each
        // event.
        const std::string name = c.name;
        // Every rect of a control gets the listeners, so any part of it can be grabbed.
        for (const auto& r : c.rects) {
            if (!r) continue;
            auto* pointer = r->object().getComponent<PointerEvents>();
            if (!pointer) pointer = r->object().addComponent<PointerEvents>();
            pointer->addDownListener([this, name] { select(name); });
            pointer->addMoveListener([this, name](Vec2, Vec2 delta) { drag(name, delta); });
            // A tap without a drag only selects and leaves the place as it was.
            pointer->addUpListener([this, name] {
                if (dragged_) settle(name);
            });
        }
    }
    // Only the range and the fallback of these keys are used, to set up the sliders.
    const RangedKey<float> size = SavedKeys::touchControlSize("");
    const RangedKey<float> opacity = SavedKeys::touchControlOpacity("");
    if (sizeSlider) {
        sizeSlider->setRange(size.lowest, size.highest);
        sizeSlider->setValueWithoutNotify(size.fallback);
        sizeSlider->addListener([this](float v) { resize(v); });
    }
    if (opacitySlider) {
        opacitySlider->setRange(opacity.lowest, opacity.highest);
        opacitySlider->setValueWithoutNotify(opacity.fallback);
        opacitySlider->addListener([this](float v) { fade(v); });
    }
    showMirror();
    // The first layout is forced, since the size comparison could otherwise skip it.
    follow(true);
}

void TouchLayoutEditor::update() { follow(false); }

// The preview follows the screen as the HUD does.
void TouchLayoutEditor::follow(bool always) {
    Engine* e = Engine::running();
    if (!e) return;
    const PointerRouter& router = e->system<PointerRouter>();
    const float dpi = App::displayDpi();
    if (!always && router.screenWidth() == set_.width() && router.screenHeight() == set_.height() && dpi == dpi_)
        return;
    dpi_ = dpi;
    set_.apply(router.screenWidth(), router.screenHeight(), dpi);
}

// A name that matches no control gives null, and the callers then do nothing.
const touchlayout::ControlSet::Control* TouchLayoutEditor::control(const std::string& name) const {
    for (const auto& c : set_.controls())
        if (c.name == name) return &c;
    return nullptr;
}

void TouchLayoutEditor::select(const std::string& name) {
    const auto* c = control(name);
    if (!c) return;
    selected_ = name;
    dragged_ = false;
    const touchlayout::Place p = set_.place(*c);
    // Set without notifying, because the listener would call resize and write the place again just
    // for selecting it.
    if (sizeSlider) sizeSlider->setValueWithoutNotify(p.size);
    if (opacitySlider) opacitySlider->setValueWithoutNotify(p.opacity);
    if (selectedName) selectedName->text = name;
}

void TouchLayoutEditor::drag(const std::string& name, Vec2 delta) {
    const auto* c = control(name);
    // The size check also prevents a division by zero before a layout exists.
    if (!c || set_.width() <= 0 || set_.height() <= 0 || (delta.x == 0 && delta.y == 0)) return;
    touchlayout::Place p = set_.place(*c);
    // Pixels run down the screen, the layout's fractions up it; a mirrored control moves the
    // other way in the right-handed place that is saved.
    const float dx = delta.x / static_cast<float>(set_.width());
    // On a 1920-pixel-wide screen, 96 pixels to the right add 0.05, or take away 0.05 when
    // mirrored.
    p.centre.x += touchlayout::leftHanded() ? -dx : dx;
    p.centre.y -= delta.y / static_cast<float>(set_.height());
    set_.setPlace(*c, p);
    dragged_ = true;
}

// Where the control was let go is kept as it is shown: back inside the screen.
void TouchLayoutEditor::settle(const std::string& name) {
    const auto* c = control(name);
    if (!c || c->rects.empty() || !c->rects.front()) return;
    touchlayout::Place p = set_.place(*c);
    Vec2 shown = c->rects.front()->anchorMin;
    // Undoes the mirroring before saving: shown at 0.8, the control is kept at 0.2.
    if (touchlayout::leftHanded()) shown.x = 1 - shown.x;
    p.centre = shown;
    set_.setPlace(*c, p);
}

void TouchLayoutEditor::resize(float size) {
    const auto* c = control(selected_);
    if (!c) return;
    touchlayout::Place p = set_.place(*c);
    p.size = size;
    set_.setPlace(*c, p);
    // The size is set first, so the position kept is the one shown at the new size.
    settle(selected_);
}

// Opacity does not move a control, so there is nothing to settle.
void TouchLayoutEditor::fade(float opacity) {
    const auto* c = control(selected_);
    if (!c) return;
    touchlayout::Place p = set_.place(*c);
    p.opacity = opacity;
    set_.setPlace(*c, p);
}

void TouchLayoutEditor::ResetLayout() {
    set_.reset();
    // Selecting the control again brings the sliders to its reset values.
    if (!selected_.empty()) select(selected_);
    showMirror();
}

void TouchLayoutEditor::LeftHandedButton() {
    touchlayout::setLeftHanded(!touchlayout::leftHanded());
    // Applied directly, because follow(false) sees the same screen size and density and would skip
    // it.
    set_.apply(set_.width(), set_.height(), dpi_);
    showMirror();
}

void TouchLayoutEditor::showMirror() { show(leftHandedTick, touchlayout::leftHanded()); }
