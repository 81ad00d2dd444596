// A pressable button. Its click listeners are all removable (scene bindings
// included), so removeAllListeners leaves a button that does nothing.
#pragma once
#include <string>

#include "engine/core/listenerlist.h"
#include "engine/reflection/value.h"
#include "engine/ui/selectable.h"

namespace engine {

class Animator;

class Button : public Selectable {
    FPS_COMPONENT(Button)
public:
    Button();

    ListenerId addListener(std::function<void()> fn);
    // Calls the operation published by `target` under `op` (as a scene's
    // button binding does); does nothing once `target` is destroyed.
    ListenerId addListener(Component& target, const std::string& op, Value arg = {});
    bool removeListener(ListenerId id);
    void removeAllListeners();
    size_t listenerCount() const { return onClick_.size(); }

    // As a press would: calls the listeners only when usable(). True if it did.
    bool click();
    int clickCount() const { return clicks_; }

    // The animator on the button's object (its pressed/selected looks), or null.
    Animator* animator() const;

private:
    ListenerList<> onClick_;
    int clicks_ = 0;
};

}  // namespace engine
