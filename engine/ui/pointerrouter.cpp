/*
 * Follows each finger from landing to lifting. Landing hit-tests the point once and records in the
 * finger's entry who holds it: the controls, a widget, an option row, or nobody. Moves and the
 * release then go by that record and not by what lies under the finger, except that a click or an
 * option choice needs a second hit test at the lifting point to agree. Text goes to a single
 * focused input, which landing fingers change. Each outside input opens a Handling first, so calls
 * nested in it are not reported to the listener.
 */
#include "engine/ui/pointerrouter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/controls/controlstate.h"
#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/inputfield.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/scrollrect.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

// Runs fn on the live Selectables of an object, so pressed and hovered looks change together when
// it carries several.
template <class F>
void eachSelectable(SceneObject& o, F&& fn) {
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && c->alive()) fn(*s);
}

void slideTo(Slider& s, const PixelRect& track, float x) {
    if (!s.usable()) return;
    // On a track from x = 100 that is 200 wide, x = 150 gives 0.25, so a range of 0 to 10 is set
    // to 2.5. Points past the ends stay at the ends, and the minimum width of 1 avoids dividing by
    // zero.
    float fraction = std::clamp((x - track.x) / std::max(track.width, 1.0f), 0.0f, 1.0f);
    s.setValue(s.minValue() + fraction * (s.maxValue() - s.minValue()));
}

// The nearest usable strip above a widget: a finger that drags across the widget scrolls it.
ScrollRect* stripAbove(SceneObject& o) {
    // Starts at the parent, so a strip on the widget itself is not found here; drag() handles that
    // case first.
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        if (auto* s = t->object().getComponent<ScrollRect>(); s && s->usable()) return s;
    return nullptr;
}

}  // namespace

PointerRouter& PointerRouter::current() {
    Engine* e = Engine::running();
    if (!e) throw std::logic_error("pointer router used with no running engine");
    return e->system<PointerRouter>();
}

void PointerRouter::setScreen(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

UiLayout PointerRouter::layout() const { return layoutUi(engine_.scene(), width_, height_); }

bool PointerRouter::fingerOnUi(int id) const {
    auto it = fingers_.find(id);
    return it != fingers_.end() && it->second.grab != Grab::Touch;
}

bool PointerRouter::fingerDown(int id, float x, float y) {
    const Handling handling(*this, {PointerInput::Kind::Down, id, x, y, {}});
    // Lifted where it was last seen, which completes the old press, possibly with a click, before
    // the new one is hit-tested. Handling is already open, so the listener hears only the new
    // press.
    if (auto old = fingers_.find(id); old != fingers_.end()) fingerUp(id, old->second.x, old->second.y);
    Finger f;
    f.startX = f.x = x;
    f.startY = f.y = y;
    const UiLayout ui = layout();
    const UiHit hit = hitTest(ui, x, y);
    // Tested before the lists are closed, because a press on a row has to leave its list open
    // until the finger lifts on that row.
    if (hit.list) {
        f.grab = Grab::Option;
        f.list = hit.list;
        f.option = hit.option;
    } else if (closeOptionLists(ui)) {
        // The press that closes an open list reaches nothing beneath it.
        f.grab = Grab::Taken;
    } else if (!hit) {
        focus(nullptr);
        f.grab = Grab::Touch;
        engine_.controls().submitTouchBegin(id, x, y);
    } else if (hit.overlay) {
        focus(nullptr);
        f.grab = Grab::Taken;
    } else {
        // Kept for the whole press: a slider measures later moves against the rectangle it had on
        // landing.
        f.rect = hit.rect;
        for (const UiNode& n : ui.nodes)
            if (n.object == hit.object) f.scale = n.scale;
        grab(f, *hit.object);
    }
    const bool onUi = f.grab != Grab::Touch;
    fingers_[id] = std::move(f);
    return onUi;
}

void PointerRouter::grab(Finger& f, SceneObject& o) {
    f.grab = Grab::Widget;
    f.object = &o;
    auto* field = o.getComponent<InputField>();
    // Landing on anything but a usable text input passes null, which ends the edit in progress.
    focus(field && field->usable() ? field : nullptr);
    eachSelectable(o, [](Selectable& s) { s.pressed = true; });
    if (auto* p = o.getComponent<PointerEvents>()) {
        p->setPosition({f.x, f.y});
        p->pointerDown();
    }
    if (auto* s = o.getComponent<Slider>()) slideTo(*s, f.rect, f.x);
}

void PointerRouter::fingerMove(int id, float x, float y) {
    const Handling handling(*this, {PointerInput::Kind::Move, id, x, y, {}});
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    const float dx = x - f.x, dy = y - f.y;
    f.x = x;
    f.y = y;
    if (f.grab == Grab::Touch) engine_.controls().submitTouchMove(id, x, y);
    else if (f.grab == Grab::Widget) drag(f, x, y, dx, dy);
}

void PointerRouter::drag(Finger& f, float x, float y, float dx, float dy) {
    SceneObject* o = f.object.get();
    if (!o) return;
    if (auto* p = o->getComponent<PointerEvents>()) p->pointerMove({x, y}, {dx, dy});
    if (auto* s = o->getComponent<Slider>()) slideTo(*s, f.rect, x);
    // A grabbed strip scrolls by each move's own distance, with no slop to overcome.
    if (auto* strip = o->getComponent<ScrollRect>()) {
        // Canvas units run up the screen, pixels down it.
        strip->scrollBy({dx / f.scale, -dy / f.scale});
        return;
    }
    ScrollRect* strip = o->getComponent<Button>() ? stripAbove(*o) : nullptr;
    // The slop is in canvas units and the distance in pixels: at scale 2 the finger has to travel
    // 40 pixels from its start.
    if (!strip || std::hypot(x - f.startX, y - f.startY) < kScrollSlop * f.scale) return;
    eachSelectable(*o, [](Selectable& s) { s.pressed = false; });
    // The strip replaces the button as the held object, so the release no longer clicks the button
    // and later moves scroll directly.
    f.object = &strip->object();
    // Scrolls by the whole distance since landing, so the content catches up with the finger
    // instead of lagging by the slop.
    strip->scrollBy({(x - f.startX) / f.scale, -(y - f.startY) / f.scale});
}

void PointerRouter::fingerUp(int id, float x, float y) {
    const Handling handling(*this, {PointerInput::Kind::Up, id, x, y, {}});
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    Finger f = std::move(it->second);
    // Removed before release() runs, so a click listener that asks fingerIsDown() for this finger
    // gets false.
    fingers_.erase(it);
    f.x = x;
    f.y = y;
    release(id, f, x, y);
}

void PointerRouter::release(int id, Finger& f, float x, float y) {
    if (f.grab == Grab::Touch) {
        engine_.controls().submitTouchEnd(id);
        return;
    }
    if (f.grab == Grab::Taken) return;
    // Laid out afresh, since the UI may have changed while the finger was down.
    const UiHit over = hitTest(layout(), x, y);
    if (f.grab == Grab::Option) {
        Dropdown* d = f.list.get();
        // Lifting on another row, or after the list has closed, chooses nothing.
        if (!d || over.list != d || over.option != f.option) return;
        d->setValue(f.option);
        d->setExpanded(false);
        return;
    }
    SceneObject* o = f.object.get();
    if (!o) return;
    eachSelectable(*o, [](Selectable& s) { s.pressed = false; });
    // Delivered wherever the finger lifts, so a hold ends even off the widget; only the click and
    // the drop-down below need the finger still over it.
    if (auto* p = o->getComponent<PointerEvents>()) p->pointerUp();
    if (over.object != o) return;
    if (auto* b = o->getComponent<Button>()) b->click();
    // Pressing a drop-down whose list is open does not get here: that press closed the list and
    // was marked Taken, so it does not open again.
    if (auto* d = o->getComponent<Dropdown>()) d->setExpanded(!d->expanded());
}

void PointerRouter::focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // Changed before endEdit() fires, so its listeners already see the new focus and the same edit
    // is not ended twice.
    focused_ = field;
    if (field) field->focused = true;
    if (old) {
        old->focused = false;
        old->endEdit();
    }
}

bool PointerRouter::closeOptionLists(const UiLayout& ui) {
    for (const UiOptionList& l : ui.optionLists) l.dropdown->setExpanded(false);
    return !ui.optionLists.empty();
}

void PointerRouter::hover(float x, float y) { setHovered(hitTest(layout(), x, y).object); }

void PointerRouter::hoverNone() { setHovered(nullptr); }

void PointerRouter::setHovered(SceneObject* o) {
    SceneObject* old = hovered_.get();
    // A pointer that stays on one widget changes no flags.
    if (old == o) return;
    if (old) eachSelectable(*old, [](Selectable& s) { s.hovered = false; });
    hovered_ = o;
    if (o) eachSelectable(*o, [](Selectable& s) { s.hovered = true; });
}

void PointerRouter::typeText(const std::string& utf8) {
    const Handling handling(*this, {PointerInput::Kind::Text, 0, 0, 0, utf8});
    InputField* f = focused_.get();
    if (!f || !f->usable()) return;
    // The whole text goes through setText, which cuts at the limit: "abcd" plus "xyz" with a limit
    // of 5 becomes "abcdx".
    f->setText(f->text() + utf8);
}

void PointerRouter::backspace() {
    const Handling handling(*this, {PointerInput::Kind::Backspace, 0, 0, 0, {}});
    InputField* f = focused_.get();
    if (!f || !f->usable() || f->text().empty()) return;
    std::string t = f->text();
    // Back over the continuation bytes of a UTF-8 character to its lead byte.
    size_t end = t.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;
    // For "a" followed by a two-byte character, end moves from 2 to 1 and both bytes go, leaving
    // "a".
    t.erase(end);
    f->setText(t);
}

void PointerRouter::enter() {
    const Handling handling(*this, {PointerInput::Kind::Enter, 0, 0, 0, {}});
    focus(nullptr);
}

}  // namespace engine
