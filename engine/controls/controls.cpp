/*
 * Forwards each static call to the ControlState of the running engine, which state() looks up anew
 * every time, so a change of running engine takes effect at the next call. Without an engine,
 * reads fall back to neutral values and the cursor setters drop their argument. scripted() has to
 * return a reference, so it hands out a private state instead of null.
 */
#include "engine/controls/controls.h"

#include "engine/loop/engine.h"

namespace engine {

ControlState* Controls::state() {
    Engine* e = Engine::running();
    return e ? &e->controls() : nullptr;
}

float Controls::axis(std::string_view name) {
    const ControlState* s = state();
    return s ? s->axis(name) : 0.0f;
}

float Controls::axisRaw(std::string_view name) {
    const ControlState* s = state();
    return s ? s->axisRaw(name) : 0.0f;
}

bool Controls::button(std::string_view name) {
    const ControlState* s = state();
    return s && s->button(name);
}

bool Controls::buttonDown(std::string_view name) {
    const ControlState* s = state();
    return s && s->buttonDown(name);
}

bool Controls::buttonUp(std::string_view name) {
    const ControlState* s = state();
    return s && s->buttonUp(name);
}

bool Controls::escapeDown() {
    const ControlState* s = state();
    return s && s->escapeDown();
}

bool Controls::escapeHeld() {
    const ControlState* s = state();
    return s && s->escapeHeld();
}

int Controls::touchCount() {
    const ControlState* s = state();
    return s ? s->touchCount() : 0;
}

Touch Controls::touch(int index) {
    const ControlState* s = state();
    return s ? s->touch(index) : Touch{};
}

CursorLock Controls::cursorLock() {
    const ControlState* s = state();
    // The fallback is the constant a new ControlState starts from, so callers see the same value
    // before and just after an engine appears.
    return s ? s->cursorLock() : ControlState::kDefaultCursorLock;
}

void Controls::setCursorLock(CursorLock lock) {
    if (ControlState* s = state()) s->setCursorLock(lock);
}

bool Controls::cursorVisible() {
    const ControlState* s = state();
    return s ? s->cursorVisible() : ControlState::kDefaultCursorVisible;
}

void Controls::setCursorVisible(bool visible) {
    if (ControlState* s = state()) s->setCursorVisible(visible);
}

ScriptedControls& Controls::scripted() {
    if (ControlState* s = state()) return s->scripted();
    // Nobody reads this state; flushing it on every call keeps stray input from piling up.
    static ControlState detached;
    // Events submitted through the returned reference stay queued until the next call, which
    // empties the queues here before handing the source out again.
    detached.beginFrame(0);
    return detached.scripted();
}

}  // namespace engine
