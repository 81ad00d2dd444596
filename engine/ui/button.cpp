/*
 * Turns a click into calls to the registered listeners, provided the button is usable. A listener
 * is either a plain function or a named operation on another component.
 */
#include "engine/ui/button.h"

#include "engine/animation/animator.h"
#include "engine/log/log.h"
#include "engine/objects/sceneobject.h"

namespace engine {

Button::Button() {
    operation("Click", [this](const Value&) { click(); });
}

ListenerId Button::addListener(std::function<void()> fn) { return onClick_.add(std::move(fn)); }

ListenerId Button::addListener(Component& target, const std::string& op, Value arg) {
    Ref<Component> ref(&target);
    // The operation is looked up by name at each click, so a wrong name is logged when clicked,
    // not when the listener is added.
    return onClick_.add([ref, op, arg = std::move(arg)] {
        Component* c = ref.get();
        if (!c) return;
        if (const Operation* fn = c->operations().find(op)) (*fn)(arg);
        else
            Log::error(std::string("A button calls '") + op + "', which " + c->typeName() + " on '" + c->name() +
                       "' does not offer");
    });
}

bool Button::removeListener(ListenerId id) { return onClick_.remove(id); }

void Button::removeAllListeners() { onClick_.clear(); }

bool Button::click() {
    if (!usable()) return false;
    // Counted before the calls, so a listener reading clickCount() sees this click included.
    ++clicks_;
    onClick_.call(this);
    return true;
}

Animator* Button::animator() const { return alive() ? getComponent<Animator>() : nullptr; }

}  // namespace engine
