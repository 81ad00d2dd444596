/*
 * Keeps one pressed flag that gates the three listener lists: a press sets it, and moves and
 * releases are delivered only while it stands. The press and release can also be run as named
 * operations, whose argument is ignored.
 */
#include "engine/ui/pointerevents.h"

namespace engine {

PointerEvents::PointerEvents() {
    operation("PointerDown", [this](const Value&) { pointerDown(); });
    operation("PointerUp", [this](const Value&) { pointerUp(); });
}

void PointerEvents::removeAllListeners() {
    onDown_.clear();
    onUp_.clear();
    onMove_.clear();
}

bool PointerEvents::pointerDown() {
    if (!isActiveAndEnabled()) return false;
    // Set before the listeners run, so one that asks pressed() sees the new state.
    pressed_ = true;
    onDown_.call(this);
    return true;
}

bool PointerEvents::pointerUp() {
    if (!isActiveAndEnabled() || !pressed_) return false;
    pressed_ = false;
    onUp_.call(this);
    return true;
}

bool PointerEvents::pointerMove(Vec2 position, Vec2 delta) {
    if (!isActiveAndEnabled() || !pressed_) return false;
    position_ = position;
    onMove_.call(this, position, delta);
    return true;
}

// A finger that was down when the object went away never lifts here.
void PointerEvents::onDisable() { pressed_ = false; }

}  // namespace engine
