#include "engine/ui/focusnavigator.h"

#include <cmath>
#include <limits>

#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/hittest.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/scrollrect.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

// A scroll strip is moved by the widgets on it, not focused itself.
bool focusable(SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get());
            s && c->alive() && s->usable() && !dynamic_cast<ScrollRect*>(s))
            return true;
    return false;
}

void setHovered(SceneObject& o, bool on) {
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && c->alive()) s->hovered = on;
}

// How far `to` lies the way `dir` from `from`: the distance along that way plus twice the
// distance across it, so a widget in line wins over a nearer one off to the side; infinite
// when it does not lie that way at all.
float cost(const PixelRect& from, const PixelRect& to, FocusMove dir) {
    const float dx = to.centreX() - from.centreX(), dy = to.centreY() - from.centreY();
    float along = 0, across = 0;
    switch (dir) {
        case FocusMove::Left: along = -dx, across = dy; break;
        case FocusMove::Right: along = dx, across = dy; break;
        case FocusMove::Up: along = -dy, across = dx; break;
        case FocusMove::Down: along = dy, across = dx; break;
    }
    if (along <= 0.5f) return std::numeric_limits<float>::infinity();
    return along + 2 * std::fabs(across);
}

}  // namespace

std::vector<UiNode> FocusNavigator::candidates() const {
    const PointerRouter& router = engine_.system<PointerRouter>();
    const UiLayout ui = layoutUi(engine_.scene(), router.screenWidth(), router.screenHeight());
    std::vector<UiNode> out;
    for (const UiNode& n : ui.nodes) {
        if (n.canvas || !n.object || !focusable(*n.object)) continue;
        const PixelRect v = n.visible();
        if (v.empty() || hitTest(ui, v.centreX(), v.centreY()).object != n.object) continue;
        out.push_back(n);
    }
    return out;
}

SceneObject* FocusNavigator::move(FocusMove dir) {
    const std::vector<UiNode> shown = candidates();
    if (shown.empty()) {
        setFocus(nullptr);
        return nullptr;
    }
    const UiNode* current = nullptr;
    for (const UiNode& n : shown)
        if (n.object == focused_.get()) current = &n;
    if (!current) {
        setFocus(shown.front().object);
        return focused();
    }
    const UiNode* best = nullptr;
    float bestCost = std::numeric_limits<float>::infinity();
    for (const UiNode& n : shown) {
        const float c = cost(current->visible(), n.visible(), dir);
        if (c < bestCost) bestCost = c, best = &n;
    }
    if (best) setFocus(best->object);
    return focused();
}

bool FocusNavigator::press() {
    SceneObject* o = focused_.get();
    if (!o) return false;
    for (const UiNode& n : candidates()) {
        if (n.object != o) continue;
        const PixelRect v = n.visible();
        PointerRouter& router = engine_.system<PointerRouter>();
        router.fingerDown(kFinger, v.centreX(), v.centreY());
        router.fingerUp(kFinger, v.centreX(), v.centreY());
        return true;
    }
    // It went away (a page closed): the next move starts afresh.
    setFocus(nullptr);
    return false;
}

void FocusNavigator::clear() { setFocus(nullptr); }

void FocusNavigator::setFocus(SceneObject* o) {
    SceneObject* old = focused_.get();
    if (old == o) return;
    if (old) setHovered(*old, false);
    focused_ = o;
    if (o) setHovered(*o, true);
}

}  // namespace engine
